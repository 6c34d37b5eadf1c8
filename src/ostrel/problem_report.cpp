/*
 * Decodes a problem report from JSON and posts it as multipart/form-data. The decode() functions
 * fill the payload through RecordReader. send_problem_report() then draws a boundary, lets
 * build_problem_report_body() write the parts, and draws again if the boundary also occurs in the
 * content. After that one HTTPS request goes out, and a failure at any step comes back as a text.
 * Attachments stay Base64 until the body is built, so a bad one passes decode() and stops the
 * sending instead.
 */
#include "ostrel/problem_report.h"

#include <cstdint>
#include <string>

#include "config/service_endpoints.h"
#include "files/base64.h"
#include "ostrel/service_client.h"
#include "platform/https_client.h"
#include "platform/secure_random.h"
#include "bridge/command_args.h"

namespace nestkeep::ostrel {
namespace {

constexpr std::string_view kCrlf = "\r\n";

// Reads the fields of a record given as an object (by name) or as an array
// (by position).
class RecordReader {
 public:
  // Keeps a reference to the JSON value, which must outlive the reader. The type name and field
  // count serve only the error texts.
  RecordReader(const Json& v, std::string_view type, std::size_t field_count)
      : v_(v), type_(type), count_(field_count) {}

  // The field, nullptr when absent.
  const Json* field(std::size_t index, std::string_view name) const {
    // Both decode() functions refuse anything but an object or an array before making a reader, so
    // past this branch the value is an array and the index applies. Surplus members or elements
    // are never looked at.
    if (v_.is_object()) {
      auto it = v_.find(std::string(name));
      return it == v_.end() ? nullptr : &*it;
    }
    return index < v_.size() ? &v_[index] : nullptr;
  }

  std::string missing(std::string_view name) const {
    // For an array the whole length is reported and not the field: an attachment with two elements
    // gives `invalid length 2, expected struct ProblemReportAttachmentPayload with 3 elements`.
    if (v_.is_array()) {
      return "invalid length " + std::to_string(v_.size()) + ", expected struct " + std::string(type_) + " with " +
             std::to_string(count_) + " elements";
    }
    return "missing field `" + std::string(name) + "`";
  }

  std::expected<std::string, std::string> text(std::size_t index, std::string_view name) const {
    const Json* f = field(index, name);
    if (f == nullptr) return std::unexpected(missing(name));
    return bridge::decode_string(*f);
  }

  std::expected<std::optional<std::string>, std::string> optional_text(std::size_t index, std::string_view name) const {
    const Json* f = field(index, name);
    // Absent and null both mean no value. text() makes no such exception and hands a null to
    // decode_string().
    if (f == nullptr || f->is_null()) return std::optional<std::string>{};
    auto s = bridge::decode_string(*f);
    if (!s) return std::unexpected(s.error());
    return std::optional<std::string>(std::move(*s));
  }

 private:
  const Json& v_;
  std::string_view type_;
  std::size_t count_;
};

// Returns from the enclosing function on error, so it fits only functions that return a
// std::expected with a string error. The do/while wrapper makes it a single statement.
#define NK_FIELD(target, expr)                          \
  do {                                                  \
    auto value_ = (expr);                               \
    if (!value_) return std::unexpected(value_.error()); \
    target = std::move(*value_);                        \
  } while (0)

// An empty string counts as blank too, since the search finds nothing in it.
bool is_blank(std::string_view s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

std::string_view trim_ascii(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // For ` ab ` the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

void append_text_part(std::string& body, std::string_view boundary, std::string_view name, std::string_view value) {
  body.append("--").append(boundary).append(kCrlf);
  body.append("Content-Disposition: form-data; name=\"").append(escape_disposition_name(name)).append("\"").append(kCrlf);
  // The empty line ends the part's headers. The line break after the value belongs to the next
  // delimiter, not to the value, and the value itself is written unescaped.
  body.append(kCrlf);
  body.append(value).append(kCrlf);
}

std::string content_type_of(std::string_view mime_type) {
  std::string_view t = trim_ascii(mime_type);
  // A line break inside the type would start another header line, so such a type is replaced as a
  // whole. Trimming comes first, so `image/png` with a trailing newline is kept as `image/png`.
  if (t.empty() || t.find_first_of("\r\n") != std::string_view::npos) return "application/octet-stream";
  return std::string(t);
}

}  // namespace

std::expected<ProblemReportAttachmentPayload, std::string> ProblemReportAttachmentPayload::decode(const Json& v) {
  if (!v.is_object() && !v.is_array()) return std::unexpected(bridge::invalid_type(v, "struct ProblemReportAttachmentPayload"));
  RecordReader r(v, "ProblemReportAttachmentPayload", 3);
  ProblemReportAttachmentPayload out;
  NK_FIELD(out.name, r.text(0, "name"));
  NK_FIELD(out.mime_type, r.text(1, "mimeType"));
  NK_FIELD(out.content_base64, r.text(2, "contentBase64"));
  return out;
}

std::expected<ProblemReportPayload, std::string> ProblemReportPayload::decode(const Json& v) {
  if (!v.is_object() && !v.is_array()) return std::unexpected(bridge::invalid_type(v, "struct ProblemReportPayload"));
  RecordReader r(v, "ProblemReportPayload", 11);
  ProblemReportPayload out;
  NK_FIELD(out.title, r.text(0, "title"));
  NK_FIELD(out.message_markdown, r.text(1, "messageMarkdown"));
  NK_FIELD(out.category, r.text(2, "category"));
  NK_FIELD(out.severity, r.text(3, "severity"));
  NK_FIELD(out.app_version, r.optional_text(4, "appVersion"));
  NK_FIELD(out.os, r.optional_text(5, "os"));
  NK_FIELD(out.language, r.optional_text(6, "language"));
  NK_FIELD(out.contact_email, r.optional_text(7, "contactEmail"));
  const Json* notify = r.field(8, "notifyWhenResolved");
  // Required, unlike the optional fields before it. An array of four elements gets past those with
  // empty values and fails here with `invalid length 4`.
  if (notify == nullptr) return std::unexpected(r.missing("notifyWhenResolved"));
  NK_FIELD(out.notify_when_resolved, bridge::decode_bool(*notify));
  NK_FIELD(out.metadata, r.optional_text(9, "metadata"));
  const Json* attachments = r.field(10, "attachments");
  if (attachments == nullptr) return std::unexpected(r.missing("attachments"));
  if (!attachments->is_array()) return std::unexpected(bridge::invalid_type(*attachments, "a sequence"));
  for (const Json& item : *attachments) {
    auto a = ProblemReportAttachmentPayload::decode(item);
    // The first bad attachment fails the whole report; none is skipped.
    if (!a) return std::unexpected(a.error());
    out.attachments.push_back(std::move(*a));
  }
  return out;
}

std::string problem_report_boundary(std::chrono::system_clock::time_point now, std::string_view random_hex) {
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  return "----NestkeepProblemReport" + std::to_string(micros) + "-" + std::string(random_hex);
}

std::string escape_disposition_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and fall under the
    // control-character test. The cast keeps UTF-8 names intact. Control characters become `_`, so
    // a name can't break out of its header line, and quotes and backslashes get a backslash.
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      out += '_';
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out;
}

std::expected<std::string, std::string> build_problem_report_body(const ProblemReportPayload& p,
                                                                  std::string_view boundary) {
  std::string body;
  append_text_part(body, boundary, "program", "Nestkeep");
  append_text_part(body, boundary, "title", p.title);
  append_text_part(body, boundary, "messageMarkdown", p.message_markdown);
  append_text_part(body, boundary, "category", p.category);
  append_text_part(body, boundary, "severity", p.severity);
  append_text_part(body, boundary, "notifyWhenResolved", p.notify_when_resolved ? "1" : "0");
  const std::pair<std::string_view, const std::optional<std::string>*> optional_parts[] = {
      {"appVersion", &p.app_version}, {"os", &p.os},           {"language", &p.language},
      {"contactEmail", &p.contact_email}, {"metadata", &p.metadata}};
  for (const auto& [name, value] : optional_parts) {
    // Optional values are trimmed, and blank ones get no part at all; the required texts above go
    // out as they are. send_problem_report() counts delimiters with this same condition, so the
    // two must change together.
    if (*value && !is_blank(**value)) append_text_part(body, boundary, name, trim_ascii(**value));
  }
  for (std::size_t i = 0; i < p.attachments.size(); ++i) {
    const auto& a = p.attachments[i];
    auto bytes = files::base64_decode<std::string>(a.content_base64);
    // The number in the message counts from 1, so the first attachment is `Attachment 1`.
    if (!bytes) return std::unexpected("Attachment " + std::to_string(i + 1) + " is not valid Base64: " + bytes.error());
    body.append("--").append(boundary).append(kCrlf);
    body.append("Content-Disposition: form-data; name=\"attachments[]\"; filename=\"")
        .append(escape_disposition_name(a.name))
        .append("\"")
        .append(kCrlf);
    body.append("Content-Type: ").append(content_type_of(a.mime_type)).append(kCrlf);
    body.append(kCrlf);
    // The decoded bytes go in raw and may include zero bytes; the string keeps its own length.
    body.append(*bytes).append(kCrlf);
  }
  // The two extra dashes mark the end of the last part.
  body.append("--").append(boundary).append("--").append(kCrlf);
  return body;
}

std::string problem_report_endpoint() { return config::service_api_base() + "/problem-reports"; }

std::expected<std::string, std::string> send_problem_report(const ProblemReportPayload& payload) {
  std::string body;
  std::string boundary;
  // A boundary that occurs in the content would cut a part short: draw again.
  for (int attempt = 0;; ++attempt) {
    const auto random = platform::secure_random_hex(12);
    // There is no weaker fallback: without random data nothing is sent.
    if (!random) return std::unexpected("The problem report could not be prepared: no random source");
    boundary = problem_report_boundary(std::chrono::system_clock::now(), *random);
    auto built = build_problem_report_body(payload, boundary);
    if (!built) return std::unexpected(built.error());
    body = std::move(*built);
    // Each part opens with one delimiter line and the body ends with one.
    std::size_t delimiters = 6 + payload.attachments.size() + 1;
    // The six are the parts always written: program, title, messageMarkdown, category, severity
    // and notifyWhenResolved. With two attachments and only `os` filled in, the count is 6 + 2 + 1
    // for the closing line, and 1 more here, so 10. A new fixed part has to raise the six, or no
    // attempt will match.
    for (const auto* v : {&payload.app_version, &payload.os, &payload.language, &payload.contact_email, &payload.metadata}) {
      if (*v && !is_blank(**v)) ++delimiters;
    }
    std::size_t seen = 0;
    // Searches the whole body, file names and attachment bytes included. Moving on by one
    // character also counts overlapping matches.
    for (auto pos = body.find(boundary); pos != std::string::npos; pos = body.find(boundary, pos + 1)) ++seen;
    if (seen == delimiters) break;
    // Attempts run from 0 to 3, so the fourth unsuccessful draw gives up.
    if (attempt >= 3) return std::unexpected("The problem report could not be prepared: no usable boundary");
  }

  platform::HttpsRequest request;
  request.method = "POST";
  request.url = problem_report_endpoint();
  // The Content-Type header must name the boundary the body was built with; both come from the
  // last pass of the loop.
  request.headers = {{"X-Nestkeep", config::service_client_key()},
                     {"Accept", "application/json"},
                     {"Content-Type", "multipart/form-data; boundary=" + boundary}};
  request.user_agent = config::kServiceUserAgent;
  request.timeout = std::chrono::seconds(30);
  request.body = std::move(body);
  auto response = platform::https_send(request);
  if (!response) {
    const auto& e = response.error();
    // A failed request may still have received a response head. An error status in it is reported
    // ahead of the transport detail, even when reading the body was what failed.
    if (e.head && e.head->status >= 400) {
      return std::unexpected("The problem-report service answered HTTP " + std::to_string(e.head->status));
    }
    if (e.kind == platform::HttpsFailure::BodyRead) {
      return std::unexpected("The answer of the problem-report service could not be read: " + e.detail);
    }
    return std::unexpected("The problem report could not be sent: " + e.detail);
  }
  long status = response->head.status;
  if (status >= 400 && status <= 599) return std::unexpected("The problem-report service answered HTTP " + std::to_string(status));
  // A redirect counts as a failure, so the report is not posted to a second address. Statuses
  // outside 300 to 599 go on to the decoding below.
  if (status >= 300 && status <= 399) return std::unexpected("The problem-report service answered HTTP " + std::to_string(status) + " (redirect not followed)");
  return decode_body_text(response->body, response->head.header("Content-Type"));
}

}  // namespace nestkeep::ostrel
