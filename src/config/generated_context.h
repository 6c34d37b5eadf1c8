#pragma once
// The read-only record the application starts with: configuration, package
// information, default window icon, asset table and capability table. Every
// value is a constant of the build.
#include <array>
#include <cstdint>
#include <string>

#include "config/asset_table.h"
#include "config/capabilities.h"
#include "bridge/json.h"

namespace nestkeep::config {

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre_release, build;
  std::string text() const;
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string package_name;
};

struct AppConfiguration {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string dev_server_url;  // development builds only
  std::string dist_dir;
  std::array<std::string, 2> bundle_icons;
  Json updater;  // {endpoints, pubkey, windows: {installMode}}
  std::string installer_kind;
};

inline constexpr int kIconSize = 16;
using IconPixels = std::array<std::uint8_t, kIconSize * kIconSize * 4>;  // straight RGBA, rows top to bottom

struct GeneratedContext {
  AppConfiguration config;
  PackageInfo package;
  const IconPixels* default_window_icon = nullptr;
  AssetTable assets;
  CapabilityTable capabilities;
};

// Builds the record; throws std::runtime_error if a constant fails to parse.
GeneratedContext generated_context(AssetTable assets);

// Strict SemVer 2.0.0 parse; throws std::invalid_argument.
SemVer parse_semver(const std::string& text);

const IconPixels& default_window_icon();

}  // namespace nestkeep::config
