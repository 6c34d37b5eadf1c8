/*
 * Filters, sizes and appends the endpoint's log records. write_mcp_log_record checks the stored
 * mode, sweeps old files, builds the line and charges its bytes to the day before appending it.
 * admit_refused_connection_records thins out refusals ahead of that path and sends their count
 * back through it as a summary record. Both share state.log_limits and its mutex, which must be
 * free whenever write_mcp_log_record is called, since that call locks it too.
 */
#include "mcp/mcp_log.h"

#include <filesystem>
#include <utility>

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
  // duration_cast truncates, so 1.9 ms is logged as 1. An absent value is written as null; only
  // count is left out altogether when unset.
  line["durationMs"] = record.duration
                           ? nlohmann::json(std::chrono::duration_cast<std::chrono::milliseconds>(*record.duration).count())
                           : nlohmann::json(nullptr);
  line["event"] = record.event;
  line["httpStatus"] = record.http_status ? nlohmann::json(*record.http_status) : nlohmann::json(nullptr);
  line["method"] = record.method ? nlohmann::json(first_characters(*record.method, 80)) : nlohmann::json(nullptr);
  if (record.count) line["count"] = *record.count;
  line["technicalResult"] = record.technical_result;
  line["timestamp"] = platform::local_rfc3339(now);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void sweep_mcp_logs(const std::string& folder, int days, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  const auto now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  // 64-bit nanoseconds hold this easily: 30 days are 2,592,000 s, or 2.592e15 ns. A file exactly
  // that old stays, as the test below is strictly greater.
  const long long limit_ns = static_cast<long long>(days) * 86'400LL * 1'000'000'000LL;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const std::filesystem::path& path = it->path();
    if (path.extension() != ".jsonl") continue;
    auto info = platform::path_info(path.string(), false);
    if (!info) continue;
    const long long written_ns = info->modified_seconds * 1'000'000'000LL + info->modified_nanoseconds;
    // A file stamped in the future, as after the clock was set back, is kept.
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
    // The configuration is copied so that config_mutex is not held during the file work. Before
    // one is stored, nothing is logged.
    config = state.stored_config;
  }
  if (!config || config->logging == "disabled") return;
  if (record.detailed_only && config->logging != "detailed") return;
  const std::string folder = mcp_log_dir();
  if (!platform::ensure_private_dir(folder)) return;
  const auto now = std::chrono::system_clock::now();
  sweep_mcp_logs(folder, config->log_retention_days, now);
  const std::string day = platform::local_date(now);
  const std::string file = folder + "/" + day + ".jsonl";
  std::string line = mcp_log_line(record, now);
  {
    McpLogLimits& limits = state.log_limits;
    std::lock_guard lock(limits.mutex);
    // When the day differs from the counted one, the count restarts from the file's size on disk,
    // so bytes already there count towards the cap.
    if (limits.day != day) {
      auto info = platform::path_info(file, false);
      limits.day = day;
      limits.day_bytes = info ? info->size : 0;
      limits.day_capped = false;
    }
    if (limits.day_capped) return;
    // With 16,777,000 bytes counted, a 300-byte line would make 16,777,300, above the cap of
    // 16,777,216, so the notice takes its place and later records return at the check above.
    if (limits.day_bytes + line.size() > kMaxMcpLogBytesPerDay) {
      limits.day_capped = true;
      line = mcp_log_line(McpLogRecord{.event = "log_size_capped", .technical_result = "daily_size_reached"}, now);
    }
    limits.day_bytes += line.size();
  }
  (void)platform::append_to_file(file, line);
}

namespace {

void write_refusal_summary(McpServerState& state, std::uint64_t count) {
  write_mcp_log_record(state, McpLogRecord{.event = "refusals_summarized", .technical_result = "counted", .count = count});
}

}  // namespace

bool admit_refused_connection_records(McpServerState& state) {
  std::uint64_t summary = 0;
  bool admitted;
  {
    McpLogLimits& limits = state.log_limits;
    std::lock_guard lock(limits.mutex);
    const auto now = std::chrono::steady_clock::now();
    // With 12 refusals in one window, 5 are admitted and 7 counted; the first refusal after it
    // resets both numbers, is admitted itself and writes the summary of 7.
    if (now - limits.refusal_window >= std::chrono::seconds(1)) {
      summary = limits.refusals_counted;
      limits.refusals_counted = 0;
      limits.refusals_logged = 0;
      limits.refusal_window = now;
    }
    admitted = limits.refusals_logged < kFullRefusalRecordsPerSecond;
    if (admitted) ++limits.refusals_logged;
    else ++limits.refusals_counted;
  }
  if (summary > 0) write_refusal_summary(state, summary);
  return admitted;
}

void flush_refusal_summary(McpServerState& state) {
  std::uint64_t summary;
  {
    std::lock_guard lock(state.log_limits.mutex);
    // Read and zeroed under one lock, so no refusal is summed up twice.
    summary = std::exchange(state.log_limits.refusals_counted, 0);
  }
  if (summary > 0) write_refusal_summary(state, summary);
}

}  // namespace nestkeep::mcp
