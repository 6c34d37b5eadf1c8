/*
 * Pins down the granted operations and the constants of the start-up record. The capability cases
 * ask a fresh table about an operation, window and origin and compare only whether a grant was
 * found. The remaining tests build the record with an empty asset table and check its values
 * against literals, the build's version and files in the source tree, then the icon and the
 * version parser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "config/capabilities.h"
#include "config/generated_context.h"

namespace nestkeep::config {
namespace {

TEST(Capabilities, GrantsExactlyNinetyEightOperations) {
  CapabilityTable table;
  // Counts distinct names, as the table is a map: adding or removing a granted operation changes
  // this number, but listing one twice does not.
  EXPECT_EQ(table.size(), 98u);
}

struct Check {
  std::string op;
  std::string window;
  bool local;
  bool granted;
};

void PrintTo(const Check& c, std::ostream* os) { *os << c.op << "@" << c.window << (c.local ? "" : " (remote)"); }

class CapabilityCheck : public ::testing::TestWithParam<Check> {};

TEST_P(CapabilityCheck, MatchesOnlyMainWindowOnLocalOrigin) {
  CapabilityTable table;
  const Check& c = GetParam();
  // The window label is passed as the webview label too. The built-in grants hold no webview
  // patterns, so only the window decides.
  EXPECT_EQ(table.check(c.op, c.window, c.window, c.local) != nullptr, c.granted) << c.op << " " << c.window;
}

// The "mainx" case shows that a pattern must cover the whole label, and the last two that the
// right window does not help a remote page.
INSTANTIATE_TEST_SUITE_P(
    Table, CapabilityCheck,
    ::testing::Values(Check{"window:set_title", "main", true, true}, Check{"window:set_size", "main", true, false},
                      Check{"window:set_position", "main", true, false}, Check{"window:set_theme", "main", true, false},
                      Check{"window:destroy", "main", true, false}, Check{"process:exit", "main", true, false},
                      Check{"process:restart", "main", true, true}, Check{"updater:check", "main", true, true},
                      Check{"updater:download", "main", true, true}, Check{"updater:install", "main", true, true},
                      Check{"updater:download_and_install", "main", true, true},
                      Check{"opener:open_url", "main", true, false}, Check{"app:version", "main", true, true},
                      Check{"app:version", "other", true, false}, Check{"app:version", "mainx", true, false},
                      Check{"app:version", "main", false, false}, Check{"window:set_title", "main", false, false}));

TEST(Capabilities, RejectionTexts) {
  EXPECT_EQ(not_allowed_text("window:set_size"), "Command window:set_size not allowed by ACL");
  CapabilityTable table;
  // Known but not granted, unlike "window:fly", which is in neither list.
  EXPECT_TRUE(table.is_known("window:destroy"));
  EXPECT_FALSE(table.is_known("window:fly"));
}

TEST(GeneratedContext, IdentityAgreesEverywhere) {
  // An empty table is enough because the record only stores it and never looks anything up.
  GeneratedContext ctx = generated_context(AssetTable{});
  EXPECT_EQ(ctx.config.product_name, "Nestkeep");
  EXPECT_EQ(ctx.config.version, "1.7.6");
  EXPECT_EQ(ctx.package.version.text(), "1.7.6");
  EXPECT_EQ(ctx.config.identifier, "software.corvane.nestkeep");
  EXPECT_EQ(ctx.package.description, "A local-first wealth management desktop application.");
  EXPECT_EQ(ctx.package.package_name, "nestkeep");
  const auto& endpoints = ctx.config.updater["endpoints"];
  ASSERT_EQ(endpoints.size(), 1u);
  std::string endpoint = endpoints[0].get<std::string>();
  EXPECT_TRUE(endpoint.starts_with("https://"));
  EXPECT_TRUE(endpoint.ends_with("/downloads/nestkeep/stable/latest.json"));
  // The endpoint must be a finished address without template placeholders in braces.
  EXPECT_EQ(endpoint.find('{'), std::string::npos);
  EXPECT_EQ(ctx.config.updater["pubkey"].get<std::string>().size(), 152u);
  EXPECT_EQ(ctx.config.updater["windows"]["installMode"], "passive");
  EXPECT_EQ(ctx.config.updater.begin().key(), "endpoints");
}

TEST(GeneratedContext, VersionAgreesWithTheBuildAndThePage) {
  GeneratedContext ctx = generated_context(AssetTable{});
  EXPECT_EQ(ctx.config.version, NK_PROJECT_VERSION);  // the executable's own version
  // Needs the source tree at test time. If the file cannot be opened the text stays empty and the
  // search below fails, so a missing file does not pass unnoticed.
  std::ifstream identity(std::string(NK_SOURCE_DIR) + "/web/app/identity.ts");
  std::string text((std::istreambuf_iterator<char>(identity)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("PRODUCT_VERSION = \"" + ctx.config.version + "\""), std::string::npos);
  std::ifstream package(std::string(NK_SOURCE_DIR) + "/package.json");
  Json pkg = Json::parse(package);
  EXPECT_EQ(pkg["version"], ctx.config.version);
}

TEST(GeneratedContext, IconIsStraightRgbaWithColouredTransparentPixels) {
  const IconPixels& icon = default_window_icon();
  // 16 * 16 pixels of 4 bytes each make 1024.
  EXPECT_EQ(icon.size(), 1024u);
  bool transparent_with_colour = false;
  // Steps pixel by pixel with alpha as the fourth byte. The first corner already qualifies: it
  // lies outside the disc, yet keeps the teal colour.
  for (std::size_t i = 0; i < icon.size(); i += 4) {
    if (icon[i + 3] == 0 && (icon[i] | icon[i + 1] | icon[i + 2]) != 0) transparent_with_colour = true;
  }
  EXPECT_TRUE(transparent_with_colour);
}

TEST(GeneratedContext, SemverParsing) {
  EXPECT_EQ(parse_semver("1.7.6").text(), "1.7.6");
  // Going to parts and back must give the same text, including the "-" and "+" that the parser
  // strips.
  EXPECT_EQ(parse_semver("1.0.0-rc.1+build.5").text(), "1.0.0-rc.1+build.5");
  // In order: too few parts, a leading zero, too many parts, an empty middle part, letters for
  // numbers, and a hyphen with nothing after it.
  for (const char* bad : {"1.7", "01.7.6", "1.7.6.0", "1..6", "a.b.c", "1.7.6-"}) {
    EXPECT_THROW(parse_semver(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace nestkeep::config
