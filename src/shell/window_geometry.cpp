/*
 * Converts window records to and from JSON and keeps them in the settings. Loading goes from text
 * to settings object to record and then tests the values; a failure at any step gives no record.
 * Saving tests the values first, then reads, compares and writes under the store's lock. Decoding
 * checks types and is_valid_window_geometry checks ranges, so a decoded record is not yet a valid
 * one.
 */
#include "shell/window_geometry.h"
#include "text/utf8.h"

#include <array>
#include <cmath>
#include <limits>

namespace nestkeep::shell {

namespace {

// The array form and the indexes in decode rely on this order, so a key can't move without
// changing both.
constexpr std::array<const char*, 7> kKeys = {"version", "monitor", "width", "height", "offsetX", "offsetY", "maximized"};

std::optional<std::uint32_t> read_version(const SettingsMap& v) {
  // Only a JSON integer counts; 1.0 is refused.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(n);
    return std::nullopt;
  }
  // A signed value needs the lower bound too: the cast would turn -1 into 4294967295.
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n >= 0 && n <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(n);
  }
  return std::nullopt;
}

std::optional<double> read_number(const SettingsMap& v) {
  // Whole numbers are accepted as well, so 1111 reads as 1111.0.
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

// The seven values in declaration order.
std::optional<WindowGeometry> decode(const std::array<const SettingsMap*, 7>& values) {
  WindowGeometry g;
  const auto version = read_version(*values[0]);
  if (!version || !values[1]->is_string() || !values[6]->is_boolean()) return std::nullopt;
  g.version = *version;
  g.monitor = values[1]->get<std::string>();
  // Entry i receives value 2 + i, so this list must follow the key order.
  double* numbers[] = {&g.width, &g.height, &g.offsetX, &g.offsetY};
  for (int i = 0; i < 4; ++i) {
    const auto n = read_number(*values[2 + i]);
    if (!n) return std::nullopt;
    *numbers[i] = *n;
  }
  g.maximized = values[6]->get<bool>();
  return g;
}

// Zero is refused and 32768 itself is accepted; NaN fails the finite test.
bool valid_size(double v) { return std::isfinite(v) && v > 0 && v <= kMaxWindowSize; }
bool valid_offset(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxWindowOffset; }

}  // namespace

bool is_valid_window_geometry(const WindowGeometry& g) {
  return g.version == 1 && !g.monitor.empty() && g.monitor.size() <= kMaxMonitorNameBytes &&
         text::is_valid_utf8(g.monitor) && valid_size(g.width) &&
         valid_size(g.height) && valid_offset(g.offsetX) && valid_offset(g.offsetY);
}

SettingsMap window_geometry_to_json(const WindowGeometry& g) {
  SettingsMap value = SettingsMap::object();
  value["version"] = g.version;
  value["monitor"] = g.monitor;
  value["width"] = g.width;
  value["height"] = g.height;
  value["offsetX"] = g.offsetX;
  value["offsetY"] = g.offsetY;
  value["maximized"] = g.maximized;
  return value;
}

std::optional<WindowGeometry> window_geometry_from_json(const SettingsMap& value) {
  // Holds pointers into the argument, not copies, so they are good only while it lives.
  std::array<const SettingsMap*, 7> values{};
  if (value.is_object()) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      const auto it = value.find(kKeys[i]);
      if (it == value.end()) return std::nullopt;
      values[i] = &*it;
    }
  } else if (value.is_array() && value.size() == kKeys.size()) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) values[i] = &value[i];
  } else {
    return std::nullopt;
  }
  return decode(values);
}

std::optional<WindowGeometry> load_window_geometry(SettingsStore& store) {
  auto text = read_settings_locked(store);
  // Both levels must hold a value before the text behind them can be read.
  if (!text || !*text) return std::nullopt;
  auto settings = parse_settings_object(**text);
  if (!settings) return std::nullopt;
  const auto stored = settings->find(kWindowGeometryKey);
  if (stored == settings->end()) return std::nullopt;
  auto geometry = window_geometry_from_json(*stored);
  // Decoding lets a version of 2 or a width of 0 through; this test turns them into no record.
  if (!geometry || !is_valid_window_geometry(*geometry)) return std::nullopt;
  return geometry;
}

std::optional<WindowGeometry> load_window_geometry() { return load_window_geometry(settings_store()); }

std::expected<void, std::string> save_window_geometry(SettingsStore& store, const WindowGeometry& geometry) {
  if (!is_valid_window_geometry(geometry)) return std::unexpected(std::string(kInvalidWindowGeometry));
  // One lock spans the read and the write, so a change made under the same lock can't fall between
  // them and be lost.
  return store.with_lock<void>([&]() -> std::expected<void, std::string> {
    auto settings = read_settings_map_for_update(store);
    // Stopping here keeps a failed read from leading to a write that would drop the other
    // settings.
    if (!settings) return std::unexpected(settings.error());
    SettingsMap record = window_geometry_to_json(geometry);
    if (auto stored = settings->find(kWindowGeometryKey);
        stored != settings->end() && same_settings_value(*stored, record)) {
      return {};
    }
    (*settings)[kWindowGeometryKey] = std::move(record);
    return write_settings_file(store, *settings);
  });
}

std::expected<void, std::string> save_window_geometry(const WindowGeometry& geometry) {
  return save_window_geometry(settings_store(), geometry);
}

}  // namespace nestkeep::shell
