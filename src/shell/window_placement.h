#pragma once
// Where window "main" goes at start-up and what record its current placement
// gives, independent of the window toolkit. Everything handed to the window
// system is in physical pixels; a WindowGeometry holds logical pixels
// (physical divided by the monitor's effective scale). Offsets are measured
// from the work area's corner both when they are recorded and when they are
// applied, so a panel at the top or left of a monitor never makes the window
// creep from one run to the next.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/window_geometry.h"

namespace nestkeep::shell {

// Minimum client size in logical pixels, reduced to what the work area holds.
inline constexpr double kMinimumLogicalWidth = 1024;
inline constexpr double kMinimumLogicalHeight = 680;

// One monitor, in physical pixels of the virtual screen.
struct MonitorGeometry {
  std::string name;  // the monitor's own name, or "<x>:<y>" when it has none
  double x = 0, y = 0, width = 0, height = 0;
  double work_x = 0, work_y = 0, work_width = 0, work_height = 0;
  double scale_factor = 1;
};

struct ComputedPlacement {
  std::int32_t x = 0, y = 0;                // top-left of the whole window, frame included
  std::uint32_t width = 0, height = 0;      // client size
  std::uint32_t min_width = 0, min_height = 0;
  bool maximized = false;
};

// What the window's frame adds to its client size, physical pixels.
struct FrameExtents {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The window's rectangle in its normal state (not maximized, not minimized),
// frame included, physical pixels.
struct WindowRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// s when finite and in (0, 16], else 1.
double effective_scale(double scale_factor);

// The name a monitor gets when the platform reports none: "<x>:<y>".
std::string monitor_position_name(std::int32_t x, std::int32_t y);

// Drops the monitors whose work area is empty, keeping the order.
std::vector<MonitorGeometry> usable_monitors(std::vector<MonitorGeometry> monitors);

// The frame assumed when the real one cannot be measured: 16 x 40 scaled and
// rounded up.
FrameExtents fallback_frame_extents(double scale);

// The saved monitor when it is still there, else the preferred (primary) one,
// else the first of the list.
std::optional<MonitorGeometry> choose_monitor(const std::optional<WindowGeometry>& saved,
                                              const std::vector<MonitorGeometry>& monitors,
                                              const std::optional<std::string>& preferred_name);

// Size, position and minimum size of the window on monitor `m`, from the saved
// record when it is valid or else the default size centred in the work area.
ComputedPlacement compute_window_placement(const std::optional<WindowGeometry>& saved, const MonitorGeometry& m,
                                           std::uint32_t frame_width, std::uint32_t frame_height);

// The record for a window whose normal rectangle is `normal`: it names the
// monitor that holds the largest part of it (the later one on a tie) and is
// absent when the window lies outside every monitor or the record would be
// invalid.
std::optional<WindowGeometry> geometry_from_window_rect(const WindowRect& normal, FrameExtents frame, bool maximized,
                                                        const std::vector<MonitorGeometry>& monitors);

}  // namespace nestkeep::shell
