// The problem report's argument and its multipart body.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "ostrel/problem_report.h"

namespace nestkeep::ostrel {
namespace {

// Pins the multipart body of a problem report byte by byte, and the decoder's failures down to
// their exact texts. JSON text is decoded into a payload, which goes with a boundary into the body
// builder; the attachment tests fill the payload by hand instead. The fixture is read in binary
// mode so that its bytes stay unchanged, and one that cannot be opened reads as an empty string,
// which fails the comparison.
std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(NK_SOURCE_DIR) + "/src/ostrel/tests/fixtures/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// ASSERT_TRUE needs a function that returns void, so a failed decode is only recorded here and the
// caller carries on with a default payload.
ProblemReportPayload decode_ok(const char* json) {
  auto p = ProblemReportPayload::decode(Json::parse(json));
  EXPECT_TRUE(p.has_value()) << (p ? "" : p.error());
  return p.value_or(ProblemReportPayload{});
}

// Mixes padded values, an unknown key and both attachment shapes, an object with named keys and an
// array in field order. Changing a value can require a new fixture.
const char* kFull = R"({
  "title": "  Import fails  ", "messageMarkdown": "**crash**\n\n1. first\n2. second",
  "category": "Bug", "severity": "Annoying", "appVersion": "1.7.6", "os": " Linux x86_64 ",
  "language": "fr-FR", "contactEmail": "  me@example.org ", "notifyWhenResolved": true,
  "metadata": "{\"appVersion\":\"1.7.6\"}", "extra": 1,
  "attachments": [
    {"name": "screen.png", "mimeType": " image/png ", "contentBase64": "iVBORw0KGgo="},
    ["notes.txt", "", "aGVsbG8="]
  ]})";

TEST(ProblemReportBody, MatchesTheFixtureByteForByte) {
  // Time and hex suffix are fixed because the boundary is part of the compared bytes. The count of
  // microseconds appears in it unchanged.
  auto boundary = problem_report_boundary(std::chrono::system_clock::time_point(std::chrono::microseconds(1767225600000123)),
                                          "0123456789abcdef01234567");
  EXPECT_EQ(boundary, "----NestkeepProblemReport1767225600000123-0123456789abcdef01234567");
  auto body = build_problem_report_body(decode_ok(kFull), boundary);
  ASSERT_TRUE(body.has_value()) << body.error();
  EXPECT_EQ(*body, read_fixture("problem_report_multipart.bin"));
}

TEST(ProblemReportBody, OptionalPartsAndNoAttachments) {
  auto p = decode_ok(R"({"title":"t","messageMarkdown":"m","category":"Other","severity":"Minor",
                          "contactEmail":"   ","os":null,"notifyWhenResolved":false,"attachments":[]})");
  auto body = build_problem_report_body(p, "B");
  ASSERT_TRUE(body.has_value());
  // Null, blank and absent optional fields leave no part at all, while a false flag is still sent,
  // as 0. The program part comes first although the JSON has no such key.
  const std::string expected =
      "--B\r\nContent-Disposition: form-data; name=\"program\"\r\n\r\nNestkeep\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nt\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"messageMarkdown\"\r\n\r\nm\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"category\"\r\n\r\nOther\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"severity\"\r\n\r\nMinor\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"notifyWhenResolved\"\r\n\r\n0\r\n"
      "--B--\r\n";
  EXPECT_EQ(*body, expected);
}

TEST(ProblemReportBody, FileNamesAndContentTypes) {
  struct Case {
    std::string name, mime, disposition_name, content_type;
  };
  // Quotes and backslashes gain a backslash; each control character here becomes one underscore,
  // so CR LF gives two and the name stays on its header line. A MIME type that is blank or holds a
  // line break falls back to application/octet-stream.
  const Case cases[] = {
      {"a\"b\\c.png", "image/png", "a\\\"b\\\\c.png", "image/png"},
      {"evil\r\nContent-Type: text/html\r\n.png", "image/png", "evil__Content-Type: text/html__.png", "image/png"},
      {"tab\there\x7f.txt", "text/plain\r\nX: y", "tab_here_.txt", "application/octet-stream"},
      {"x.bin", "  ", "x.bin", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    ProblemReportPayload p;
    p.attachments.push_back({c.name, c.mime, "AA=="});
    auto body = build_problem_report_body(p, "B");
    ASSERT_TRUE(body.has_value());
    // The content AA== is one zero byte, added by count because a C string literal would end at
    // it.
    std::string part = "--B\r\nContent-Disposition: form-data; name=\"attachments[]\"; filename=\"" + c.disposition_name +
                       "\"\r\nContent-Type: " + c.content_type + "\r\n\r\n" + std::string(1, '\0') + "\r\n--B--\r\n";
    EXPECT_TRUE(body->ends_with(part)) << c.name << "\n" << *body;
  }
}

TEST(ProblemReportBody, InvalidBase64FailsWithItsFault) {
  for (const char* bad : {"aGVsbG8", "aGV$bG8=", "aGVsbG8=\n"}) {
    ProblemReportPayload p;
    // A valid first attachment makes the bad one second, which shows that the number in the
    // message counts from 1.
    p.attachments.push_back({"f.txt", "text/plain", "aGVsbG8="});
    p.attachments.push_back({"g.txt", "text/plain", bad});
    auto body = build_problem_report_body(p, "B");
    ASSERT_FALSE(body.has_value()) << bad;
    EXPECT_TRUE(body.error().starts_with("Attachment 2 is not valid Base64: ")) << body.error();
  }
}

TEST(ProblemReportPayloadDecode, RequiredFieldsAndTypes) {
  struct Case {
    const char* json;
    const char* error;  // nullptr: accepted
  };
  // The array form is positional and has 11 places: null fills the optional ones, true is the
  // ninth and the attachment list the eleventh. Four values are therefore a length error, not a
  // missing field.
  const Case cases[] = {
      {R"({"title":"t","messageMarkdown":"m","category":"c","severity":"s","notifyWhenResolved":true})",
       "missing field `attachments`"},
      {R"({"title":"t","messageMarkdown":"m","category":"c","severity":"s","attachments":[]})",
       "missing field `notifyWhenResolved`"},
      {R"({"title":1,"messageMarkdown":"m","category":"c","severity":"s","notifyWhenResolved":true,"attachments":[]})",
       "invalid type: integer `1`, expected a string"},
      {R"({"title":"t","messageMarkdown":"m","category":"c","severity":"s","notifyWhenResolved":"yes","attachments":[]})",
       "invalid type: string \"yes\", expected a boolean"},
      {R"({"title":"t","messageMarkdown":"m","category":"c","severity":"s","notifyWhenResolved":true,"attachments":[{"name":"a","mimeType":""}]})",
       "missing field `contentBase64`"},
      {R"(["t","m","c","s",null,null,null,null,true,null,[]])", nullptr},
      {R"(["t","m","c","s"])", "invalid length 4, expected struct ProblemReportPayload with 11 elements"},
      {R"("text")", "invalid type: string \"text\", expected struct ProblemReportPayload"},
  };
  for (const auto& c : cases) {
    auto p = ProblemReportPayload::decode(Json::parse(c.json));
    if (c.error == nullptr) {
      EXPECT_TRUE(p.has_value()) << c.json;
    } else {
      ASSERT_FALSE(p.has_value()) << c.json;
      EXPECT_EQ(p.error(), c.error) << c.json;
    }
  }
}

}  // namespace
}  // namespace nestkeep::ostrel
