#pragma once
// The saved placement of window "main": one record under the settings key
// `windowsWindow`. Sizes and offsets are logical pixels (physical pixels
// divided by the monitor's effective scale). Only the placement saver writes
// it; start-up reads it once.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "shell/settings_store.h"

namespace nestkeep::shell {

inline constexpr const char* kInvalidWindowGeometry = "Invalid window geometry";
inline constexpr double kMaxWindowSize = 32768.0;
inline constexpr double kMaxWindowOffset = 1'000'000.0;
inline constexpr std::size_t kMaxMonitorNameBytes = 256;

struct WindowGeometry {
  std::uint32_t version = 1;
  std::string monitor;   // name of the monitor holding the largest part of the window
  double width = 0;      // client size in the normal (not maximized) state
  double height = 0;
  double offsetX = 0;    // normal window rectangle (frame included) from the work area's corner
  double offsetY = 0;
  bool maximized = false;  // maximized, or minimized and restored maximized

  bool operator==(const WindowGeometry&) const = default;
};

// Version 1; a monitor name of 1 to 256 bytes of UTF-8; finite sizes in
// (0, 32768]; finite offsets of at most 1,000,000 either way.
bool is_valid_window_geometry(const WindowGeometry& geometry);

// The stored form: an object with the seven keys.
SettingsMap window_geometry_to_json(const WindowGeometry& geometry);

// Reads the object form (the seven keys, others ignored) or the array form
// (exactly seven elements in declaration order). Does not test validity.
std::optional<WindowGeometry> window_geometry_from_json(const SettingsMap& value);

// The stored record, or nullopt for every failure (no file, unreadable or
// invalid record).
std::optional<WindowGeometry> load_window_geometry(SettingsStore& store);
std::optional<WindowGeometry> load_window_geometry();

// Stores the record under `windowsWindow`, keeping every other member; writes
// nothing when the stored value is already equal.
std::expected<void, std::string> save_window_geometry(SettingsStore& store, const WindowGeometry& geometry);
std::expected<void, std::string> save_window_geometry(const WindowGeometry& geometry);

}  // namespace nestkeep::shell
