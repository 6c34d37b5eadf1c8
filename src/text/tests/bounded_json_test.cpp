/*
 * Checks the nesting limit and the bounded parser against a table of texts, for both the sorted
 * and the ordered nlohmann type, then checks a custom limit together with a parser callback.
 */
#include "text/bounded_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace nestkeep::text {
namespace {

// nested(2) gives "[[]]", so `levels` is the exact depth.
std::string nested(std::size_t levels, char open = '[', char close = ']') {
  return std::string(levels, open) + std::string(levels, close);
}

struct Case {
  const char* name;
  std::string text;
  bool read;  // parsed to a value (not discarded)
};

// The rows sit on both sides of the limit: an enclosing object counts as a level, so 126 arrays
// inside it pass and 127 fail. In the row with closers that run ahead, the scan sees only 127
// levels and it is the parser that refuses the text.
const Case kCases[] = {
    {"flat object", R"({"a":1,"b":[true,null]})", true},
    {"127 arrays", nested(127), true},
    {"128 arrays", nested(128), false},
    {"126 arrays inside an object", "{\"a\":" + nested(126) + "}", true},
    {"127 arrays inside an object", "{\"a\":" + nested(127) + "}", false},
    {"a million levels", nested(1'000'000), false},
    {"brackets inside a string", "[\"" + std::string(10'000, '[') + "\"]", true},
    {"escaped quote keeps the string open", "[\"\\\"" + std::string(500, '{') + "\"]", true},
    {"deep after an escaped backslash", "[\"\\\\\"," + nested(200) + "]", false},
    {"closers that run ahead", "]]]]" + nested(127), false},
    {"broken text", "{not json", false},
    {"comments are not JSON", "[1] // x", false},
};

TEST(BoundedJson, ReadsUpTo127LevelsAndRefusesDeeperTextsWhole) {
  for (const auto& c : kCases) {
    // Failure shows as a discarded value and not as an exception, so one comparison serves both
    // outcomes.
    const auto sorted = parse_bounded_json<nlohmann::json>(c.text);
    const auto ordered = parse_bounded_json<nlohmann::ordered_json>(c.text);
    EXPECT_EQ(!sorted.is_discarded(), c.read) << c.name;
    EXPECT_EQ(!ordered.is_discarded(), c.read) << c.name;
  }
}

TEST(BoundedJson, TheLimitIsAParameterAndTheCallbackRuns) {
  EXPECT_TRUE(json_nests_deeper_than(nested(3), 2));
  EXPECT_FALSE(json_nests_deeper_than(nested(2), 2));
  int keys = 0;
  nlohmann::json::parser_callback_t count_keys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (event == nlohmann::json::parse_event_t::key) ++keys;
    // Returning true keeps the parsed element; false would drop it from the result.
    return true;
  };
  // The text nests exactly two levels, which the limit of 2 allows, and its keys "a" and "b" give
  // the count of 2.
  const auto value = parse_bounded_json<nlohmann::json>(R"({"a":{"b":1}})", count_keys, 2);
  EXPECT_EQ(value, nlohmann::json::parse(R"({"a":{"b":1}})"));
  EXPECT_EQ(keys, 2);
  // The array is the third level.
  EXPECT_TRUE(parse_bounded_json<nlohmann::json>(R"({"a":{"b":[1]}})", nullptr, 2).is_discarded());
}

}  // namespace
}  // namespace nestkeep::text
