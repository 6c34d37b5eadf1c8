/*
 * Converts between a saved record in logical pixels and window coordinates in physical pixels.
 * choose_monitor picks a monitor, compute_window_placement fits the window to its work area, and
 * geometry_from_window_rect goes the other way. Both directions use effective_scale and measure
 * offsets from the work area's corner, so they undo each other apart from rounding and clamping.
 * Nothing here keeps state; the arithmetic stays in double and is narrowed by the saturating
 * helpers at the end.
 */
#include "shell/window_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nestkeep::shell {

namespace {

// Casting NaN or an out-of-range double to an integer is undefined behaviour, so those inputs are
// answered before the cast. The cast cuts fractions toward zero, so callers round first.
std::int32_t saturate_i32(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

std::uint32_t saturate_u32(double v) {
  if (std::isnan(v) || v <= 0) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

// The result points into `monitors` and is valid only while that vector is unchanged. The first of
// several equal names wins.
const MonitorGeometry* find_by_name(const std::vector<MonitorGeometry>& monitors, const std::string& name) {
  for (const auto& m : monitors) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

}  // namespace

// The result is positive and finite for every input, so callers divide by it without a check.
double effective_scale(double s) { return std::isfinite(s) && s > 0 && s <= 16 ? s : 1.0; }

std::string monitor_position_name(std::int32_t x, std::int32_t y) { return std::to_string(x) + ":" + std::to_string(y); }

std::vector<MonitorGeometry> usable_monitors(std::vector<MonitorGeometry> monitors) {
  // The negated comparisons also drop a NaN extent, which a plain `<= 0` test would keep.
  std::erase_if(monitors, [](const MonitorGeometry& m) { return !(m.work_width > 0) || !(m.work_height > 0); });
  return monitors;
}

// A scale of 1.25 gives 20 x 50.
FrameExtents fallback_frame_extents(double scale) {
  return {saturate_u32(std::ceil(16 * scale)), saturate_u32(std::ceil(40 * scale))};
}

std::optional<MonitorGeometry> choose_monitor(const std::optional<WindowGeometry>& saved,
                                              const std::vector<MonitorGeometry>& monitors,
                                              const std::optional<std::string>& preferred_name) {
  // An invalid record does not get to name the monitor. The match is returned as a copy, so the
  // result does not depend on the list's lifetime.
  if (saved && is_valid_window_geometry(*saved)) {
    if (const auto* m = find_by_name(monitors, saved->monitor)) return *m;
  }
  if (preferred_name) {
    if (const auto* m = find_by_name(monitors, *preferred_name)) return *m;
  }
  if (monitors.empty()) return std::nullopt;
  return monitors.front();
}

ComputedPlacement compute_window_placement(const std::optional<WindowGeometry>& saved_record,
                                           const MonitorGeometry& m, std::uint32_t frame_width,
                                           std::uint32_t frame_height) {
  const WindowGeometry* saved = saved_record && is_valid_window_geometry(*saved_record) ? &*saved_record : nullptr;
  const double fw = frame_width;
  const double fh = frame_height;
  const double s = m.scale_factor;
  const double d = effective_scale(s);

  // At least one pixel remains even when the frame is larger than the work area.
  const double avail_w = std::floor(std::max(m.work_width - fw, 1.0));
  const double avail_h = std::floor(std::max(m.work_height - fh, 1.0));
  // The minimum must not exceed the available size, because std::clamp needs ordered bounds. At
  // scale 2 the minimum width of 2048 shrinks to 1904 on a work area 1920 wide with a frame of 16.
  const double min_w = std::floor(std::max(std::min(kMinimumLogicalWidth * d, avail_w), 1.0));
  const double min_h = std::floor(std::max(std::min(kMinimumLogicalHeight * d, avail_h), 1.0));

  // `s == d` fails when the reported scale was replaced by 1, and such a monitor gets the smaller
  // default. A 3840 x 2160 monitor at scale 2 is 1920 x 1080 logical and counts as large; at scale
  // 2.5 it is 1536 wide and does not.
  const bool large = s == d && m.width / d >= 1920 && m.height / d >= 1080;
  const double default_w = large ? 1920 : 1280;
  const double default_h = large ? 1080 : 720;
  const double requested_w = saved ? saved->width : default_w;
  const double requested_h = saved ? saved->height : default_h;

  const double width = std::round(std::clamp(requested_w * d, min_w, avail_w));
  const double height = std::round(std::clamp(requested_h * d, min_h, avail_h));

  // The free space bounds a saved offset, which pulls the window back inside a work area that has
  // shrunk. Without a record half of it goes on each side: 1920 - 1280 - 16 leaves 624, so the
  // offset is 312.
  const double free_x = std::max(m.work_width - width - fw, 0.0);
  const double free_y = std::max(m.work_height - height - fh, 0.0);
  const double off_x = saved ? std::clamp(saved->offsetX * d, 0.0, free_x) : free_x / 2;
  const double off_y = saved ? std::clamp(saved->offsetY * d, 0.0, free_y) : free_y / 2;

  ComputedPlacement p;
  p.x = saturate_i32(std::round(m.work_x + off_x));
  p.y = saturate_i32(std::round(m.work_y + off_y));
  p.width = saturate_u32(width);
  p.height = saturate_u32(height);
  p.min_width = saturate_u32(min_w);
  p.min_height = saturate_u32(min_h);
  p.maximized = saved ? saved->maximized : false;
  return p;
}

std::optional<WindowGeometry> geometry_from_window_rect(const WindowRect& r, FrameExtents frame, bool maximized,
                                                        const std::vector<MonitorGeometry>& monitors) {
  const MonitorGeometry* winner = nullptr;
  double best = 0;
  for (const auto& m : monitors) {
    // Each side is cut to zero before multiplying; two negative sides would otherwise give a
    // positive area for a monitor the window does not touch.
    const double w = std::max(std::min(r.right, m.x + m.width) - std::max(r.left, m.x), 0.0);
    const double h = std::max(std::min(r.bottom, m.y + m.height) - std::max(r.top, m.y), 0.0);
    const double overlap = w * h;
    if (winner == nullptr || overlap >= best) {  // the later monitor wins a tie
      winner = &m;
      best = overlap;
    }
  }
  // The first monitor becomes the winner even with no overlap, so `best` is what reveals a window
  // outside them all.
  if (winner == nullptr || !(best > 0)) return std::nullopt;
  const double d = effective_scale(winner->scale_factor);
  WindowGeometry g;
  g.version = 1;
  g.monitor = winner->name;
  // The rectangle includes the frame but the record holds the client size. A width of 1296 with a
  // frame of 16 at scale 1.25 is recorded as 1024.
  g.width = (r.right - r.left - frame.width) / d;
  g.height = (r.bottom - r.top - frame.height) / d;
  // Measured from the work area, where start-up applies it.
  g.offsetX = (r.left - winner->work_x) / d;
  g.offsetY = (r.top - winner->work_y) / d;
  g.maximized = maximized;
  if (!is_valid_window_geometry(g)) return std::nullopt;
  return g;
}

}  // namespace nestkeep::shell
