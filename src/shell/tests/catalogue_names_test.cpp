// The page's typed command interface (web/bridge/commands.ts) and the joined
// catalogue list the same command names, and each name once.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "shell/catalogue.h"

namespace nestkeep::shell {
namespace {

// The member names of `export interface Commands { ... }`: each member line
// opens with its name and a colon.
std::set<std::string> page_command_names(const std::string& source) {
  const std::string opening = "export interface Commands {";
  std::size_t begin = source.find(opening);
  if (begin == std::string::npos) return {};
  std::size_t end = source.find("\n}", begin);
  std::istringstream body(source.substr(begin + opening.size(), end - begin - opening.size()));
  static const std::regex member(R"(^  ([A-Za-z_][A-Za-z0-9_]*)\??:)");
  std::set<std::string> names;
  std::string line;
  std::smatch m;
  while (std::getline(body, line)) {
    if (std::regex_search(line, m, member)) names.insert(m[1]);
  }
  return names;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CatalogueNames, ThePageTypesExactlyTheCatalogueCommands) {
  std::string source = read_text(std::string(NK_SOURCE_DIR) + "/web/bridge/commands.ts");
  ASSERT_FALSE(source.empty());
  std::set<std::string> page = page_command_names(source);
  std::set<std::string> back_end;
  for (const CatalogueEntry& e : command_catalogue()) back_end.insert(std::string(e.name));
  for (const std::string& name : back_end) EXPECT_TRUE(page.contains(name)) << name << " is missing from commands.ts";
  for (const std::string& name : page) EXPECT_TRUE(back_end.contains(name)) << name << " is not in the catalogue";
}

TEST(CatalogueNames, EachNameIsDeclaredOnceAcrossTheSlices) {
  std::set<std::string_view> seen;
  for (const CatalogueEntry& e : command_catalogue()) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
}

TEST(CatalogueNames, TheReaderOfTheInterfaceFindsOptionalAndQuotedShapes) {
  // A fixture of the interface's form: names, an optional member, nested members skipped.
  const std::string fixture =
      "export interface Other {\n  not_this: Command<NoArgs, null>;\n}\n"
      "export interface Commands {\n  // A group.\n  first_one: Command<NoArgs, null>;\n"
      "  second?: Command<\n    { readonly nested: string },\n    null\n  >;\n}\n";
  EXPECT_EQ(page_command_names(fixture), (std::set<std::string>{"first_one", "second"}));
}

}  // namespace
}  // namespace nestkeep::shell
