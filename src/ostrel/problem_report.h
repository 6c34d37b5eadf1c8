#pragma once
// Problem reports: the command's argument, the multipart/form-data body built
// byte by byte, and the upload to the maker's problem-report endpoint.
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::ostrel {

struct ProblemReportAttachmentPayload {
  std::string name;
  std::string mime_type;
  std::string content_base64;
  // An object with the three texts, or an array of them in this order.
  static std::expected<ProblemReportAttachmentPayload, std::string> decode(const Json& v);
};

struct ProblemReportPayload {
  std::string title;
  std::string message_markdown;
  std::string category;
  std::string severity;
  std::optional<std::string> app_version;
  std::optional<std::string> os;
  std::optional<std::string> language;
  std::optional<std::string> contact_email;
  bool notify_when_resolved = false;
  std::optional<std::string> metadata;
  std::vector<ProblemReportAttachmentPayload> attachments;
  // An object (unknown keys ignored) or an array of the fields in order; a
  // missing required field or a value of the wrong type is refused.
  static std::expected<ProblemReportPayload, std::string> decode(const Json& v);
};

// "----NestkeepProblemReport" + microseconds since 1970 + "-" + 24 random hex
// digits: unique per request and not guessable from the content.
std::string problem_report_boundary(std::chrono::system_clock::time_point now, std::string_view random_hex);

// A name for a Content-Disposition parameter: control characters (CR, LF and
// the others) become "_", then backslashes are doubled and double quotes
// preceded by a backslash.
std::string escape_disposition_name(std::string_view name);

// The multipart body; fails with the description of an attachment whose
// Base64 does not decode. Nothing is sent in that case.
std::expected<std::string, std::string> build_problem_report_body(const ProblemReportPayload& payload,
                                                                  std::string_view boundary);

// The problem-report endpoint: the service API base + "/problem-reports".
std::string problem_report_endpoint();

// Builds the body with a fresh boundary (one that occurs nowhere in the
// content), posts it (30 s), and answers the answer's body as text.
std::expected<std::string, std::string> send_problem_report(const ProblemReportPayload& payload);

}  // namespace nestkeep::ostrel
