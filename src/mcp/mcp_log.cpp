#include "mcp/mcp_log.h"

#include <filesystem>

#include "mcp/mcp_jsonrpc.h"
#include "platform/data_dirs.h"
#include "platform/file_io.h"
#include "platform/local_time.h"

namespace nestkeep::mcp {
namespace {

nlohmann::json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

std::string mcp_log_dir() { return platform::nestkeep_app_dir() + "/mcp-logs"; }

std::string mcp_log_line(const McpLogRecord& record, std::chrono::system_clock::time_point now) {
  nlohmann::json line;  // sorted members
  line["client"] = record.client ? nlohmann::json(first_characters(*record.client, 80)) : nlohmann::json(nullptr);
  line["connectionId"] = text_or_null(record.connection_id);
  line["correlationId"] = text_or_null(record.correlation_id);
  line["durationMs"] = record.duration
                           ? nlohmann::json(std::chrono::duration_cast<std::chrono::milliseconds>(*record.duration).count())
                           : nlohmann::json(nullptr);
  line["event"] = record.event;
  line["httpStatus"] = record.http_status ? nlohmann::json(*record.http_status) : nlohmann::json(nullptr);
  line["method"] = record.method ? nlohmann::json(first_characters(*record.method, 80)) : nlohmann::json(nullptr);
  line["technicalResult"] = record.technical_result;
  line["timestamp"] = platform::local_rfc3339(now);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void sweep_mcp_logs(const std::string& folder, int days, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  const auto now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const long long limit_ns = static_cast<long long>(days) * 86'400LL * 1'000'000'000LL;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const std::filesystem::path& path = it->path();
    if (path.extension() != ".jsonl") continue;
    auto info = platform::path_info(path.string(), false);
    if (!info) continue;
    const long long written_ns = info->modified_seconds * 1'000'000'000LL + info->modified_nanoseconds;
    if (written_ns > now_ns) continue;
    if (now_ns - written_ns > limit_ns) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  }
}

void write_mcp_log_record(McpServerState& state, const McpLogRecord& record) {
  std::optional<McpConfig> config;
  {
    std::lock_guard lock(state.config_mutex);
    config = state.stored_config;
  }
  if (!config || config->logging == "disabled") return;
  if (record.detailed_only && config->logging != "detailed") return;
  const std::string folder = mcp_log_dir();
  if (!platform::ensure_private_dir(folder)) return;
  const auto now = std::chrono::system_clock::now();
  sweep_mcp_logs(folder, config->log_retention_days, now);
  const std::string file = folder + "/" + platform::local_date(now) + ".jsonl";
  (void)platform::append_to_file(file, mcp_log_line(record, now));
}

}  // namespace nestkeep::mcp
