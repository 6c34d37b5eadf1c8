/*
 * Checks both directions of window placement: from a saved logical record to physical pixels, and
 * from a window rectangle back to a record. Placing needs a monitor, so the filter and the choice
 * among monitors are tested too, along with the fallbacks for scale, frame and name. Fixed cases
 * pin each direction to exact numbers, and the last test feeds each direction's output into the
 * other to show that repeated restarts leave the window where it was.
 */
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nestkeep::shell {
namespace {

// The first four numbers are the whole monitor, the next four its work area, both in physical
// pixels.
MonitorGeometry monitor(std::string name, double x, double y, double w, double h, double wx, double wy, double ww,
                        double wh, double scale) {
  return {std::move(name), x, y, w, h, wx, wy, ww, wh, scale};
}

struct PlacementCase {
  const char* name;
  std::optional<WindowGeometry> saved;
  MonitorGeometry m;
  std::uint32_t fw, fh;
  // Sizes exclude the frame while x and y place the outer corner: a work area 1920 wide less a
  // frame of 16 leaves 1904.
  ComputedPlacement expected;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ComputesSizePositionAndMinimum) {
  const auto& c = GetParam();
  const auto p = compute_window_placement(c.saved, c.m, c.fw, c.fh);
  EXPECT_EQ(p.x, c.expected.x);
  EXPECT_EQ(p.y, c.expected.y);
  EXPECT_EQ(p.width, c.expected.width);
  EXPECT_EQ(p.height, c.expected.height);
  EXPECT_EQ(p.min_width, c.expected.min_width);
  EXPECT_EQ(p.min_height, c.expected.min_height);
  EXPECT_EQ(p.maximized, c.expected.maximized);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const MonitorGeometry kFullHd = monitor("DP-1", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1.0);
const MonitorGeometry k4k(double scale) { return monitor("DP-2", 0, 0, 3840, 2160, 0, 0, 3840, 2160, scale); }

// Centring uses the outer size: in default_scaled x is (2560 - 1920 - 24) / 2 = 308. In
// saved_offscreen_offsets x is 1920 - 1600 - 16 = 304. An unusable factor gives the minimum of
// factor 1, yet selects the 1280 x 720 default where a real factor of 1 gives 1920 x 1080. A work
// area too small for the minimum lowers the minimum along with the size, down to 1 x 1 for an
// empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // The default 1920 x 1080 is clamped to what the work area holds.
        PlacementCase{"default_full_hd", std::nullopt, kFullHd, 16, 39, {0, 0, 1904, 1001, 1024, 680, false}},
        // 1706.67 x 960 logical is below 1920 x 1080: 1280 x 720 logical, centred.
        PlacementCase{"default_scaled",
                      std::nullopt,
                      monitor("DP-1", 0, 0, 2560, 1440, 0, 0, 2560, 1392, 1.5),
                      24,
                      58,
                      {308, 127, 1920, 1080, 1536, 1020, false}},
        // Raised to the minimum; the negative offset becomes 0; x = round(1920 + 62.5).
        PlacementCase{"saved_below_minimum",
                      WindowGeometry{1, "DP-2", 1000, 600, 50, -20, false},
                      monitor("DP-2", 1920, 0, 2560, 1440, 1920, 0, 2560, 1400, 1.25),
                      20,
                      49,
                      {1983, 0, 1280, 850, 1280, 850, false}},
        // Pushed back so the right and bottom frame edges meet the work area's.
        PlacementCase{"saved_offscreen_offsets",
                      WindowGeometry{1, "DP-1", 1600, 900, 5000, 5000, true},
                      kFullHd,
                      16,
                      39,
                      {304, 101, 1600, 900, 1024, 680, true}},
        PlacementCase{"factor_zero", std::nullopt, k4k(0), 16, 39, {1272, 701, 1280, 720, 1024, 680, false}},
        PlacementCase{"factor_nan", std::nullopt, k4k(kNaN), 16, 39, {1272, 701, 1280, 720, 1024, 680, false}},
        PlacementCase{"factor_20", std::nullopt, k4k(20), 16, 39, {1272, 701, 1280, 720, 1024, 680, false}},
        PlacementCase{"factor_1_on_4k", std::nullopt, k4k(1), 16, 39, {952, 521, 1920, 1080, 1024, 680, false}},
        PlacementCase{"small_work_area",
                      std::nullopt,
                      monitor("LVDS-1", 0, 0, 1024, 600, 0, 0, 1024, 560, 1.0),
                      16,
                      39,
                      {0, 0, 1008, 521, 1008, 521, false}},
        // An invalid record counts as absent, maximized flag included.
        PlacementCase{"invalid_record",
                      WindowGeometry{2, "DP-1", 1600, 900, 10, 10, true},
                      kFullHd,
                      16,
                      39,
                      {0, 0, 1904, 1001, 1024, 680, false}},
        // A work area below a top panel: the offset counts from its corner.
        PlacementCase{"panel_on_top",
                      WindowGeometry{1, "DP-1", 1200, 800, 200, 100, false},
                      monitor("DP-1", 0, 0, 1920, 1080, 0, 30, 1920, 1050, 1.0),
                      2,
                      25,
                      {200, 130, 1200, 800, 1024, 680, false}},
        PlacementCase{"work_area_of_zero",
                      std::nullopt,
                      monitor("X", 0, 0, 100, 100, 0, 0, 0, 0, 1.0),
                      16,
                      39,
                      {0, 0, 1, 1, 1, 1, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectiveScale, ReplacesUnusableFactorsWithOne) {
  struct Case {
    double in, out;
  };
  // 16 and 16.01 lie on either side of the upper limit. NaN fails every ordered comparison, so a
  // check for factors <= 0 alone would let it through.
  for (const Case c : {Case{1.0, 1.0}, Case{1.5, 1.5}, Case{16, 16}, Case{0.25, 0.25}, Case{0, 1}, Case{-2, 1},
                       Case{16.01, 1}, Case{kNaN, 1}, Case{std::numeric_limits<double>::infinity(), 1}}) {
    EXPECT_EQ(effective_scale(c.in), c.out) << c.in;
  }
}

TEST(FallbackFrame, Is16By40ScaledAndRoundedUp) {
  EXPECT_EQ(fallback_frame_extents(1.0).width, 16u);
  EXPECT_EQ(fallback_frame_extents(1.0).height, 40u);
  EXPECT_EQ(fallback_frame_extents(1.25).width, 20u);
  EXPECT_EQ(fallback_frame_extents(1.25).height, 50u);
  // 16 x 1.1 = 17.6, which goes up to 18.
  EXPECT_EQ(fallback_frame_extents(1.1).width, 18u);
}

TEST(MonitorChoice, SavedThenPrimaryThenFirst) {
  const std::vector<MonitorGeometry> monitors = {
      monitor("A", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1), monitor("B", 1920, 0, 1920, 1080, 1920, 0, 1920, 1080, 1),
      monitor("B", 3840, 0, 1920, 1080, 3840, 0, 1920, 1080, 1)};
  const WindowGeometry on_b{1, "B", 800, 600, 0, 0, false};
  const WindowGeometry on_gone{1, "C", 800, 600, 0, 0, false};
  WindowGeometry invalid_on_b = on_b;
  invalid_on_b.version = 2;

  // The first of two monitors with one name.
  EXPECT_EQ(choose_monitor(on_b, monitors, "A")->x, 1920);
  // The saved monitor is gone, so the primary name decides, and it also takes the first B.
  EXPECT_EQ(choose_monitor(on_gone, monitors, "B")->x, 1920);
  EXPECT_EQ(choose_monitor(on_gone, monitors, std::nullopt)->name, "A");
  // An invalid record counts as absent, so its monitor name is not used.
  EXPECT_EQ(choose_monitor(invalid_on_b, monitors, std::nullopt)->name, "A");
  EXPECT_EQ(choose_monitor(std::nullopt, monitors, "missing")->name, "A");
  // Names compare byte for byte.
  EXPECT_EQ(choose_monitor(WindowGeometry{1, "b", 800, 600, 0, 0, false}, monitors, std::nullopt)->name, "A");
  EXPECT_FALSE(choose_monitor(on_b, {}, "A"));
}

// A has no work area height and B no width. Both are filtered out before the choice, so the saved
// name A and the primary name B find no match and the first remaining monitor wins.
TEST(MonitorChoice, AMonitorWithAnEmptyWorkAreaIsNeverChosen) {
  auto monitors = usable_monitors({monitor("A", 0, 0, 1920, 1080, 0, 0, 1920, 0, 1),
                                   monitor("B", 1920, 0, 1920, 1080, 1920, 0, 0, 1080, 1),
                                   monitor("C", 3840, 0, 1920, 1080, 3840, 0, 1920, 1080, 1)});
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(choose_monitor(WindowGeometry{1, "A", 800, 600, 0, 0, false}, monitors, "B")->name, "C");
}

TEST(MonitorNames, FallBackToThePosition) {
  EXPECT_EQ(monitor_position_name(0, 0), "0:0");
  EXPECT_EQ(monitor_position_name(-1920, 0), "-1920:0");
}

// RIGHT has its own factor and a work area 30 pixels below its top, so using the wrong corner or
// factor changes the results.
const std::vector<MonitorGeometry> kSideBySide = {
    monitor("LEFT", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1.0),
    monitor("RIGHT", 1920, 0, 2560, 1440, 1920, 30, 2560, 1410, 1.5)};

TEST(Capture, NamesTheMonitorWithTheLargestPartAndCountsFromItsWorkArea) {
  // 1524 x 958 outer on RIGHT at factor 1.5 with a 24 x 58 frame.
  auto g = geometry_from_window_rect({2070, 180, 2070 + 1524, 180 + 958}, {24, 58}, false, kSideBySide);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->monitor, "RIGHT");
  // The frame comes off before scaling: (1524 - 24) / 1.5 = 1000 and (958 - 58) / 1.5 = 600.
  EXPECT_DOUBLE_EQ(g->width, 1000);
  EXPECT_DOUBLE_EQ(g->height, 600);
  // (2070 - 1920) / 1.5 = 100, and (180 - 30) / 1.5 = 100.
  EXPECT_DOUBLE_EQ(g->offsetX, 100);
  EXPECT_DOUBLE_EQ(g->offsetY, 100);
  EXPECT_FALSE(g->maximized);
  EXPECT_EQ(g->version, 1u);
}

TEST(Capture, ATieGoesToTheLaterMonitor) {
  const std::vector<MonitorGeometry> same = {monitor("A", 0, 0, 1920, 1080, 0, 0, 1920, 1080, 1),
                                             monitor("B", 1920, 0, 1920, 1080, 1920, 0, 1920, 1080, 1)};
  // The monitors meet at x = 1920, so each holds 500 x 600 pixels of this window.
  auto g = geometry_from_window_rect({1420, 100, 2420, 700}, {0, 0}, true, same);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->monitor, "B");
  // 1420 - 1920 from B's corner; a negative offset is still a valid record.
  EXPECT_DOUBLE_EQ(g->offsetX, -500);
  EXPECT_TRUE(g->maximized);
}

TEST(Capture, NothingForAWindowOutsideEveryMonitorOrAnInvalidRecord) {
  EXPECT_FALSE(geometry_from_window_rect({-3000, 0, -2000, 600}, {16, 39}, false, kSideBySide));
  EXPECT_FALSE(geometry_from_window_rect({0, 0, 1000, 600}, {16, 39}, false, {}));
  // A client of zero size.
  EXPECT_FALSE(geometry_from_window_rect({10, 10, 26, 49}, {16, 39}, false, kSideBySide));
  // Wider than 32768 logical pixels.
  EXPECT_FALSE(geometry_from_window_rect({0, 0, 60000, 600}, {16, 39}, false, kSideBySide));
  std::vector<MonitorGeometry> long_name = kSideBySide;
  // One byte over the 256-byte limit, on the monitor that holds the window.
  long_name[0].name = std::string(257, 'n');
  EXPECT_FALSE(geometry_from_window_rect({10, 10, 1000, 700}, {16, 39}, false, long_name));
}

// Recording a placed window and placing it again gives the same rectangle, run
// after run, whatever panels take from the monitor's top and left.
TEST(Capture, RestartsNeverMoveTheWindow) {
  struct Case {
    MonitorGeometry m;
    FrameExtents frame;
    WindowGeometry start;
  };
  // The starts fall on whole physical pixels, so rounding loses nothing: for Q, 1100.8 x 1.25 =
  // 1376 and 33.6 x 1.25 = 42. R fits exactly, with 718 + 1200 + 2 = 1920 and 30 + 225 + 800 + 25
  // = 1080.
  const Case cases[] = {
      {monitor("P", 0, 0, 1920, 1080, 0, 28, 1920, 1052, 1.0), {2, 25}, {1, "P", 1200, 800, 300, 200, false}},
      {monitor("P", 0, 0, 1920, 1080, 64, 0, 1856, 1080, 1.0), {2, 25}, {1, "P", 1200, 800, 0, 0, false}},
      {monitor("Q", 1920, 0, 2560, 1440, 1980, 40, 2500, 1400, 1.25), {20, 49}, {1, "Q", 1100.8, 700, 33.6, 12, true}},
      // Flush with the work area's bottom-right corner.
      {monitor("R", 0, 0, 1920, 1080, 0, 30, 1920, 1050, 1.0), {2, 25}, {1, "R", 1200, 800, 718, 225, false}},
  };
  for (const auto& c : cases) {
    std::optional<WindowGeometry> record = c.start;
    ComputedPlacement first{};
    // Repeated runs let a small error add up. Counting the first case's offset from the monitor's
    // top when recording, but from the work area when placing, would move the window down 28
    // pixels each time.
    for (int run = 0; run < 5; ++run) {
      const auto p = compute_window_placement(record, c.m, c.frame.width, c.frame.height);
      if (run == 0) first = p;
      EXPECT_EQ(p.x, first.x) << c.m.name << " run " << run;
      EXPECT_EQ(p.y, first.y) << c.m.name << " run " << run;
      EXPECT_EQ(p.width, first.width);
      EXPECT_EQ(p.height, first.height);
      // Placement returns the client size but recording takes the outer rectangle, so the frame is
      // added: the first case's right edge is 300 + 1200 + 2 = 1502.
      const WindowRect rect{double(p.x), double(p.y), double(p.x) + p.width + c.frame.width,
                            double(p.y) + p.height + c.frame.height};
      record = geometry_from_window_rect(rect, c.frame, p.maximized, {c.m});
      ASSERT_TRUE(record);
    }
    // Scaling back can leave a tiny floating-point error, so offsets get a tolerance while the
    // pixels above must match exactly.
    EXPECT_NEAR(record->offsetX, c.start.offsetX, 1e-9) << c.m.name;
    EXPECT_NEAR(record->offsetY, c.start.offsetY, 1e-9) << c.m.name;
    EXPECT_EQ(record->maximized, c.start.maximized);
  }
}

}  // namespace
}  // namespace nestkeep::shell
