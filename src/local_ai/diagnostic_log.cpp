/*
 * Builds timestamped log lines, appends them to two size-limited files and reads them back with
 * sensitive lines replaced. DiagnosticLogger cleans names and values, then hands the line to
 * append_diagnostic_log, which rotates if needed and writes under the file's own lock; collect
 * takes the same lock to read. The on/off flag is atomic and is checked before the logger writes
 * or reads, while a second lock lets one switch run at a time. Write failures are dropped quietly
 * rather than reported to the caller.
 */
#include "local_ai/diagnostic_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "local_ai/pack_files.h"
#include "platform/data_dirs.h"
#include "platform/atomic_file.h"
#include "platform/private_folder.h"
#include "text/utf8.h"

namespace nestkeep::local_ai {
namespace fs = std::filesystem;
namespace {

std::string utc_timestamp() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
  return buffer;
}

// A missing or unreadable file counts as empty, so the first append to a new log needs no special
// case and an empty path gives nothing to rotate.
std::uint64_t size_or_zero(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Takes the file's lock, which is not recursive, so it must not be called while that lock is held.
// An empty or missing file leaves the numbered copies where they are.
void rotate_nonempty(DiagnosticLogFile& file) {
  std::lock_guard guard(file.lock);
  if (size_or_zero(file.path) > 0) (void)rotate_diagnostic_log(file.path);
}

}  // namespace

std::string clean_log_text(std::string_view text) {
  std::string out;
  // Characters, not bytes: a multi-byte sequence counts once and becomes one '_'.
  for (std::size_t i = 0; i < text.size() && out.size() < 96;) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool keep = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' ||
                      b == '-' || b == '_';
    out.push_back(keep ? static_cast<char>(b) : '_');
    // The lead byte gives the length of the sequence: "é" is C3 A9, so it adds one '_' and moves
    // on by 2. A stray continuation byte below 0xC0 counts as one character, and a sequence cut
    // off at the end moves past the text and ends the loop.
    std::size_t len = 1;
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    i += len;
  }
  return out;
}

// The number goes before the extension: "logs/local-ai.log" with 1 becomes "logs/local-ai.1.log".
std::string numbered_log_path(const std::string& path, int number) {
  const fs::path p(path);
  return (p.parent_path() / (p.stem().string() + "." + std::to_string(number) + p.extension().string())).string();
}

// Works from the oldest copy to the newest: copy 2 is deleted, copy 1 becomes 2, then the live
// file becomes 1. In the other order a rename would overwrite a copy still to be moved. Missing
// files are skipped and count as success; the first failure stops the chain and leaves the live
// file in place.
std::expected<void, std::string> rotate_diagnostic_log(const std::string& path) {
  std::error_code ec;
  const std::string first = numbered_log_path(path, 1);
  const std::string second = numbered_log_path(path, 2);
  if (fs::exists(second, ec) && !fs::remove(second, ec)) return std::unexpected(ec.message());
  if (fs::exists(first, ec)) {
    fs::rename(first, second, ec);
    if (ec) return std::unexpected(ec.message());
  }
  if (fs::exists(path, ec)) {
    fs::rename(path, first, ec);
    if (ec) return std::unexpected(ec.message());
  }
  return {};
}

// The source is cleaned here but the message is written as given, so callers must keep line breaks
// out of it.
void append_diagnostic_log(DiagnosticLogFile& file, std::string_view source, std::string_view message) {
  std::lock_guard guard(file.lock);
  if (file.path.empty()) return;  // no usable Local-AI folder
  std::string line = utc_timestamp() + " [" + clean_log_text(source) + "] " + std::string(message) + "\n";
  const std::uint64_t current = size_or_zero(file.path);
  // The sum stops at the largest 64-bit value instead of wrapping to a small total that would pass
  // the limit test. With a limit of 5,242,880, a file of 5,242,800 bytes and a 100-byte line give
  // 5,242,900 and rotate; a total equal to the limit does not.
  const std::uint64_t total =
      current > std::numeric_limits<std::uint64_t>::max() - line.size() ? std::numeric_limits<std::uint64_t>::max()
                                                                         : current + line.size();
  if (total > file.max_bytes) {
    // A file that cannot be rotated is not allowed to grow beyond its limit.
    if (!rotate_diagnostic_log(file.path) || size_or_zero(file.path) > 0) return;
  }
  if (!platform::create_private_folders(fs::path(file.path).parent_path().string())) return;
  auto out = platform::open_private_file_for_appending(file.path);
  if (!out) return;
  (void)platform::write_all(out->get(), {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An absolute POSIX path of at least two names ("/home/alice/x"): a "/" at the
// start of the text or after a blank, a quote, a bracket, "=" or ",", then a
// name, another "/" and more. "and/or", "12/05" and a lone "/" or "/v1" are
// not paths.
bool contains_absolute_posix_path(std::string_view text) {
  constexpr std::string_view kOpeners = "\"'`([{<=,;";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '/') continue;
    if (i > 0 && !is_blank(text[i - 1]) && kOpeners.find(text[i - 1]) == std::string_view::npos) continue;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] != '/' && !is_blank(text[j])) ++j;
    // Rejects an empty name, a name that ends at a blank or at the end of the text, and a second
    // slash with nothing after it. For "/home/alice", j stops at 5 and 'a' follows, so it is a
    // path; for "/v1", j reaches the end and it is not.
    if (j == i + 1 || j + 1 >= text.size() || text[j] != '/' || is_blank(text[j + 1])) continue;
    return true;
  }
  return false;
}

}  // namespace

std::string redact_sensitive_log_line(std::string_view line) {
  const std::string lower = lower_ascii(line);
  for (const char* word : {"authorization:", "bearer ", "api-key", "api_key"}) {
    if (lower.find(word) != std::string::npos) return "[redacted sensitive log line]";
  }
  if (line.find(":\\") != std::string_view::npos || line.find(":/") != std::string_view::npos ||
      contains_absolute_posix_path(line)) {
    return "[redacted sensitive log line]";
  }
  return std::string(line);
}

std::optional<std::string> read_redacted_log(DiagnosticLogFile& file) {
  std::lock_guard guard(file.lock);
  auto text = read_small_file(file.path, 64ull * 1024 * 1024);
  // Invalid UTF-8 gives nothing, because the text ends up in a JSON report and the JSON library
  // throws when it writes such a string.
  if (!text || !text::is_valid_utf8(*text)) return std::nullopt;
  std::string out;
  std::size_t start = 0;
  bool first = true;
  while (start < text->size()) {
    auto end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string_view line(text->data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The flag, not an empty result, marks the first line, so a leading blank line is kept. Inner
    // blank lines stay as well, while the final line break is dropped.
    if (!first) out += "\n";
    out += redact_sensitive_log_line(line);
    first = false;
    start = end + 1;
  }
  return out;
}

DiagnosticLogger::DiagnosticLogger(const std::string& root) {
  if (root.empty()) return;  // nothing is ever written
  folder_ = root + "/logs";
  local_ai_.path = folder_ + "/local-ai.log";
  llama_server_.path = folder_ + "/llama-server.log";
}

bool DiagnosticLogger::set_enabled(bool on) {
  std::lock_guard guard(state_lock_);
  if (on == enabled_.load()) return false;
  if (on) {
    if (!folder_.empty()) (void)platform::ensure_private_dir(folder_);
    // The rotations release the file locks before event() takes one again, and the flag must be
    // set before event(), which writes nothing while it is off. Earlier lines thus move to the
    // numbered copies before the new session's first line.
    rotate_nonempty(local_ai_);
    rotate_nonempty(llama_server_);
    enabled_ = true;
    event("diagnostics-enabled");
  } else {
    enabled_ = false;
  }
  return true;
}

// Keys and values are cleaned one by one, so a space, '=' or line break inside a value cannot look
// like another pair: key "error" with value "a b=c" gives "error=a_b_c".
void DiagnosticLogger::event(std::string_view name, const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (!enabled()) return;
  std::string message = "event=" + clean_log_text(name);
  for (const auto& [key, value] : pairs) message += " " + clean_log_text(key) + "=" + clean_log_text(value);
  append_diagnostic_log(local_ai_, "app", message);
}

void DiagnosticLogger::generated_response(std::string_view phase, std::uint64_t bytes) {
  if (!enabled()) return;
  append_diagnostic_log(local_ai_, "generated",
                        "phase=" + clean_log_text(phase) + " response_bytes=" + std::to_string(bytes));
}

void DiagnosticLogger::server_line(std::string_view source, std::uint64_t bytes) {
  if (!enabled()) return;
  append_diagnostic_log(llama_server_, source, "line_bytes=" + std::to_string(bytes));
}

// The files are read one after the other, each under its own lock, so the two texts are not a
// snapshot of one moment.
std::pair<std::optional<std::string>, std::optional<std::string>> DiagnosticLogger::collect() {
  if (!enabled()) return {};
  return {read_redacted_log(local_ai_), read_redacted_log(llama_server_)};
}

}  // namespace nestkeep::local_ai
