/*
 * Tests which window records count as valid, which JSON forms decode into one, and how a record is
 * loaded from and saved to the settings file among other keys. Decoding and validity are separate
 * steps: decoding checks shape and types and takes a version as high as 4294967295, while the
 * validity check refuses version 2. Loading needs both to succeed and reports any failure as no
 * record. The store tests share a fixture with a fresh folder and write the file directly, so they
 * control the exact text the store meets.
 */
#include "shell/window_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "shell/tests/settings_test_support.h"

namespace nestkeep::shell {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempFolder;
using testing_support::write_file;

// A record that passes every check. Each validity case changes one field of it, so a refusal can
// only come from that field.
WindowGeometry valid() { return {1, "HDMI-1", 1280, 720, 10, 10, false}; }

struct ValidityCase {
  // Becomes part of the test's name in gtest, so it may hold only letters, digits and underscores
  // and must be unique within its suite.
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*change)(WindowGeometry&);
  bool valid;
};

class Validity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Validity, FollowsTheInclusiveLimits) {
  WindowGeometry g = valid();
  GetParam().change(g);
  EXPECT_EQ(is_valid_window_geometry(g), GetParam().valid);
}

// Every ordered comparison with NaN is false, so a check that only rejects values "too small" or
// "too large" would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The limits themselves are allowed: 256 bytes for the monitor, 32768 for the width, a million
// either way for the offsets. Half a unit beyond is refused, so values must not be rounded before
// the check. Width has no smallest value as long as it is above 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validity,
    ::testing::Values(
        ValidityCase{"as_is", [](WindowGeometry&) {}, true},
        ValidityCase{"version_0", [](WindowGeometry& g) { g.version = 0; }, false},
        ValidityCase{"version_2", [](WindowGeometry& g) { g.version = 2; }, false},
        ValidityCase{"monitor_empty", [](WindowGeometry& g) { g.monitor = ""; }, false},
        ValidityCase{"monitor_256_bytes", [](WindowGeometry& g) { g.monitor = std::string(256, 'm'); }, true},
        ValidityCase{"monitor_257_bytes", [](WindowGeometry& g) { g.monitor = std::string(257, 'm'); }, false},
        ValidityCase{"monitor_200_chars_300_bytes",
                     [](WindowGeometry& g) {
                       // Makes 200 characters but 100 * 2 + 100 = 300 bytes, which shows that the
                       // limit of 256 counts bytes.
                       g.monitor.clear();
                       for (int i = 0; i < 100; ++i) g.monitor += "\xC3\xA9";  // 2 bytes each
                       for (int i = 0; i < 100; ++i) g.monitor += "e";
                     },
                     false},
        ValidityCase{"monitor_not_utf8", [](WindowGeometry& g) { g.monitor = "HDMI\xFF"; }, false},
        ValidityCase{"width_0", [](WindowGeometry& g) { g.width = 0; }, false},
        ValidityCase{"width_negative", [](WindowGeometry& g) { g.width = -5; }, false},
        ValidityCase{"width_tiny", [](WindowGeometry& g) { g.width = 1e-9; }, true},
        ValidityCase{"width_32768", [](WindowGeometry& g) { g.width = 32768; }, true},
        ValidityCase{"width_32768_5", [](WindowGeometry& g) { g.width = 32768.5; }, false},
        ValidityCase{"height_nan", [](WindowGeometry& g) { g.height = kNaN; }, false},
        ValidityCase{"height_inf", [](WindowGeometry& g) { g.height = kInf; }, false},
        ValidityCase{"offset_y_min", [](WindowGeometry& g) { g.offsetY = -1'000'000; }, true},
        ValidityCase{"offset_y_below", [](WindowGeometry& g) { g.offsetY = -1'000'000.5; }, false},
        ValidityCase{"offset_x_max", [](WindowGeometry& g) { g.offsetX = 1'000'000; }, true},
        ValidityCase{"offset_x_nan", [](WindowGeometry& g) { g.offsetX = kNaN; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
  const char* name;
  const char* json;
  // Tells only whether the JSON decodes, not whether the record is valid.
  bool readable;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, AcceptsTheObjectAndArrayForms) {
  auto decoded = window_geometry_from_json(SettingsMap::parse(GetParam().json));
  EXPECT_EQ(decoded.has_value(), GetParam().readable);
}

// The array needs exactly seven elements in field order. The object needs every key in its exact
// letter case but may hold others. The version must be written as an integer, so 1.0 and 1e0 fail,
// and must fit 32 unsigned bits: 4294967295 passes and 4294967296 does not. Types are not
// converted, so 0 does not stand for false.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoding,
    ::testing::Values(
        DecodeCase{"array", R"([1,"HDMI-1",1280,720,10,10,false])", true},
        DecodeCase{"array_short", R"([1,"HDMI-1",1280,720,10,10])", false},
        DecodeCase{"array_long", R"([1,"HDMI-1",1280,720,10,10,false,1])", false},
        DecodeCase{"object", R"({"version":1,"monitor":"m","width":1,"height":2,"offsetX":3,"offsetY":4,"maximized":true})", true},
        DecodeCase{"extra_key", R"({"version":1,"monitor":"m","width":1,"height":2,"offsetX":3,"offsetY":4,"maximized":true,"z":0})", true},
        DecodeCase{"missing_maximized", R"({"version":1,"monitor":"m","width":1,"height":2,"offsetX":3,"offsetY":4})", false},
        DecodeCase{"key_case", R"({"Version":1,"monitor":"m","width":1,"height":2,"offsetX":3,"offsetY":4,"maximized":true})", false},
        DecodeCase{"version_float", R"([1.0,"m",1,2,3,4,false])", false},
        DecodeCase{"version_exponent", R"([1e0,"m",1,2,3,4,false])", false},
        DecodeCase{"version_negative", R"([-1,"m",1,2,3,4,false])", false},
        DecodeCase{"version_too_big", R"([4294967296,"m",1,2,3,4,false])", false},
        DecodeCase{"version_max", R"([4294967295,"m",1,2,3,4,false])", true},
        DecodeCase{"monitor_number", R"([1,5,1,2,3,4,false])", false},
        DecodeCase{"width_string", R"([1,"m","1",2,3,4,false])", false},
        DecodeCase{"maximized_number", R"([1,"m",1,2,3,4,0])", false},
        DecodeCase{"null", "null", false}, DecodeCase{"bool", "true", false}, DecodeCase{"number", "3", false},
        DecodeCase{"string", "\"x\"", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowGeometryDecoding, ArrayIntegersBecomeDoubles) {
  // Sizes and offsets may be written as integers, unlike the version, which may not be written as
  // a fraction.
  auto g = window_geometry_from_json(SettingsMap::parse(R"([1,"HDMI-1",1280,720,10,-10,false])"));
  ASSERT_TRUE(g);
  EXPECT_EQ(*g, (WindowGeometry{1, "HDMI-1", 1280.0, 720.0, 10.0, -10.0, false}));
  EXPECT_TRUE(is_valid_window_geometry(*g));
}

class GeometryStoreTest : public ::testing::Test {
 protected:
  // The order of these members matters: the path is built from the folder and the store from the
  // path. They are destroyed in reverse, so the folder goes last.
  TempFolder data;
  std::string path = data.settings_path();
  SettingsStore store{path};
};

struct LoadCase {
  const char* name;
  const char* file;  // nullptr: no file
  bool loads;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's.
class Loading : public GeometryStoreTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, TreatsEveryFailureAsAbsent) {
  // Without a file the folders above it are missing too, because only write_file creates them
  // here.
  if (GetParam().file) write_file(path, GetParam().file);
  EXPECT_EQ(load_window_geometry(store).has_value(), GetParam().loads);
}

// The cases fail at different steps: no file or broken JSON, no key, a value that does not decode,
// and a record that decodes but is not valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, Loading,
    ::testing::Values(
        LoadCase{"no_file", nullptr, false}, LoadCase{"broken_json", "{\"windowsWindow\":", false},
        LoadCase{"no_key", "{\"locale\":\"en\"}", false},
        LoadCase{"array_form", R"({"windowsWindow":[1,"HDMI-1",1280,720,10,10,false]})", true},
        LoadCase{"version_2", R"({"windowsWindow":[2,"HDMI-1",1280,720,10,10,false]})", false},
        LoadCase{"version_0", R"({"windowsWindow":[0,"HDMI-1",1280,720,10,10,false]})", false},
        LoadCase{"width_zero", R"({"windowsWindow":[1,"HDMI-1",0,720,10,10,false]})", false},
        LoadCase{"string_value", R"({"windowsWindow":"HDMI-1"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeometryStoreTest, AKeyWrittenTwiceCountsWithItsLastValue) {
  // The width appears first as 100 and again as 640.5 after the other keys. The later one must
  // win.
  write_file(path,
             R"({"windowsWindow":{"version":1,"monitor":"m","width":100,"height":2,"offsetX":3,"offsetY":4,)"
             R"("maximized":true,"width":640.5}})");
  auto g = load_window_geometry(store);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 640.5);
}

TEST_F(GeometryStoreTest, SavesTheStoredFormAndKeepsEveryOtherKey) {
  write_file(path, R"({"locale":"en","zoom":{"b":1,"a":2}})");
  ASSERT_TRUE(save_window_geometry(store, {1, "HDMI-1", 1280, 720, 10, -20.5, true}));
  // The whole file is written anew in one form: keys sorted at every level, two spaces of indent,
  // no line feed at the end. That is why "zoom" turns from b, a into a, b with its values kept.
  // Sizes and offsets always show a fraction, as in 720.0, while the version stays an integer.
  EXPECT_EQ(read_file(path),
            "{\n"
            "  \"locale\": \"en\",\n"
            "  \"windowsWindow\": {\n"
            "    \"height\": 720.0,\n"
            "    \"maximized\": true,\n"
            "    \"monitor\": \"HDMI-1\",\n"
            "    \"offsetX\": 10.0,\n"
            "    \"offsetY\": -20.5,\n"
            "    \"version\": 1,\n"
            "    \"width\": 1280.0\n"
            "  },\n"
            "  \"zoom\": {\n"
            "    \"a\": 2,\n"
            "    \"b\": 1\n"
            "  }\n"
            "}");
  EXPECT_EQ(load_window_geometry(store), (WindowGeometry{1, "HDMI-1", 1280, 720, 10, -20.5, true}));
}

TEST_F(GeometryStoreTest, AnEqualStoredRecordIsNotWrittenAgain) {
  // Stored in a compact form: any write would give the canonical one.
  const std::string compact =
      R"({"windowsWindow":{"height":720.0,"maximized":false,"monitor":"m","offsetX":1.0,"offsetY":2.0,"version":1,"width":1280.0}})";
  write_file(path, compact);
  // Saving reports success although nothing is written. The stored value is compared after
  // parsing, so its spacing does not matter.
  ASSERT_TRUE(save_window_geometry(store, {1, "m", 1280, 720, 1, 2, false}));
  ASSERT_TRUE(save_window_geometry(store, {1, "m", 1280, 720, 1, 2, false}));
  EXPECT_EQ(read_file(path), compact);
}

TEST_F(GeometryStoreTest, AnIntegerNeverEqualsANumberWithAFraction) {
  const std::string integers =
      R"({"windowsWindow":{"height":720,"maximized":false,"monitor":"m","offsetX":1,"offsetY":2,"version":1,"width":1280}})";
  write_file(path, integers);
  // The stored 1280 and the new 1280.0 are equal as numbers but differ in type, so the record
  // counts as changed and is written with fractions.
  ASSERT_TRUE(save_window_geometry(store, {1, "m", 1280, 720, 1, 2, false}));
  EXPECT_NE(read_file(path), integers);
  EXPECT_NE(read_file(path).find("\"width\": 1280.0"), std::string::npos);
}

TEST_F(GeometryStoreTest, ReplacesAStoredValueOfAnyType) {
  write_file(path, R"({"windowsWindow":"HDMI-1"})");
  // Loading treats such a string as no record, and saving must not fail on it either.
  ASSERT_TRUE(save_window_geometry(store, valid()));
  EXPECT_EQ(load_window_geometry(store), valid());
}

TEST_F(GeometryStoreTest, AnInvalidRecordIsRefusedWithoutTouchingTheFile) {
  write_file(path, "{}");
  WindowGeometry g = valid();
  g.width = 0;
  auto saved = save_window_geometry(store, g);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), kInvalidWindowGeometry);
  // The text is the same byte for byte, so the record must be checked before anything is written.
  EXPECT_EQ(read_file(path), "{}");
}

TEST_F(GeometryStoreTest, AMissingFileIsCreatedWithTheRecordOnly) {
  // The fixture creates only the outer folder, so a save must also work when the folders between
  // it and the file do not exist.
  ASSERT_TRUE(save_window_geometry(store, valid()));
  auto text = read_file(path);
  auto parsed = parse_settings_object(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->size(), 1u);
  EXPECT_EQ(load_window_geometry(store), valid());
}

}  // namespace
}  // namespace nestkeep::shell
