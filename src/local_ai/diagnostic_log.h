#pragma once
// The local-AI logs: local-ai.log (diagnostic events) and llama-server.log
// (the size of each line of the inference server's output, never its text),
// under <root>/logs, rotated at 5 MiB to ".1" and ".2", written only while
// diagnostic logging is on.
#include <atomic>
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nestkeep::local_ai {

inline constexpr std::uint64_t kDiagnosticLogMaxBytes = 5'242'880;

struct DiagnosticLogFile {
  std::string path;
  std::uint64_t max_bytes = kDiagnosticLogMaxBytes;
  std::mutex lock;
};

class DiagnosticLogger {
 public:
  // Paths under <root>/logs; nothing is created; logging starts off.
  explicit DiagnosticLogger(const std::string& root);
  bool enabled() const { return enabled_.load(); }
  // Answers whether the flag changed. Switching on rotates non-empty files and
  // writes "event=diagnostics-enabled".
  bool set_enabled(bool on);
  void event(std::string_view name, const std::vector<std::pair<std::string, std::string>>& pairs = {});
  void generated_response(std::string_view phase, std::uint64_t bytes);
  // One "line_bytes=<n>" line of the inference server's output.
  void server_line(std::string_view source, std::uint64_t bytes);
  // The current files, line-redacted; nothing while logging is off.
  std::pair<std::optional<std::string>, std::optional<std::string>> collect();

  DiagnosticLogFile& local_ai_file() { return local_ai_; }
  DiagnosticLogFile& llama_server_file() { return llama_server_; }

 private:
  std::string folder_;
  DiagnosticLogFile local_ai_;
  DiagnosticLogFile llama_server_;
  std::atomic<bool> enabled_{false};
  std::mutex state_lock_;
};

// At most 96 characters; everything but ASCII letters, digits, '.', '-', '_' becomes '_'.
std::string clean_log_text(std::string_view text);
// Appends one line "<timestamp> [<source>] <message>", rotating first when the
// file would grow beyond its limit. A failed rotation drops the line.
void append_diagnostic_log(DiagnosticLogFile& file, std::string_view source, std::string_view message);
std::expected<void, std::string> rotate_diagnostic_log(const std::string& path);
std::string numbered_log_path(const std::string& path, int number);
// The file's text with sensitive lines replaced, or nothing.
std::optional<std::string> read_redacted_log(DiagnosticLogFile& file);
std::string redact_sensitive_log_line(std::string_view line);

}  // namespace nestkeep::local_ai
