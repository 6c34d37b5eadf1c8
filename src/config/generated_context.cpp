/*
 * Assembles the start-up record from constants, taking only the asset table from the caller. The
 * version text is stored as it is and also parsed into numbers for the package information, so
 * both come from one string and a malformed one ends construction with an exception. The window
 * icon is computed once, and the record points at that shared copy. The capability table fills
 * itself in its own constructor.
 */
#include "config/generated_context.h"

#include <cstdlib>
#include <stdexcept>

namespace nestkeep::config {
namespace {

// The update-signing public key (Base64 of a two-line minisign public-key file).
constexpr const char* kUpdaterPubkey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgOEU1QjNBMjQ2RjFEMEM3QgpSV1I3REIxdkpEcGJqbFJ1UzJhYmJ5"
    "ZjR2cVJhT1RoZkV4N1hEWDBKRXFWd3hsWnF5UzN5TWxzWQo=";

// Accepts "0" and "10" but not "", "01" or "+1". The check runs before std::stoull, which would
// otherwise skip leading spaces and accept a sign.
bool is_numeric_identifier(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !(s.size() > 1 && s[0] == '0');
}

std::uint64_t parse_number(const std::string& s) {
  if (!is_numeric_identifier(s)) throw std::invalid_argument("invalid version number: " + s);
  return std::stoull(s);
}

// A 16-pixel picture of the application mark: a teal disc with a pale roof.
IconPixels make_icon() {
  IconPixels px{};
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      // Four bytes a pixel, row by row: x = 3, y = 2 starts at byte (2 * 16 + 3) * 4 = 140.
      std::uint8_t* p = &px[(y * kIconSize + x) * 4];
      // The centre of a 16-pixel grid lies between pixels 7 and 8, hence 7.5; it keeps the disc
      // symmetric.
      double dx = x - 7.5, dy = y - 7.5;
      bool disc = dx * dx + dy * dy <= 7.6 * 7.6;
      // Fully transparent pixels keep a colour value.
      p[0] = 0x0f;
      p[1] = 0x76;
      p[2] = 0x6e;
      p[3] = disc ? 0xff : 0x00;
      // Two slanting bands that widen downwards: row 4 covers columns 7 and 8, row 8 covers 3 to 5
      // and 10 to 12.
      bool roof = y >= 4 && y <= 8 && std::abs(x - 7.5) <= (y - 3.5) && std::abs(x - 7.5) >= (y - 5.5);
      // Columns 7 and 8 are left out from row 9 down, which leaves a door.
      bool walls = y >= 8 && y <= 11 && x >= 5 && x <= 10 && !(y >= 9 && x >= 7 && x <= 8);
      if (disc && (roof || walls)) {
        p[0] = 0xf5;
        p[1] = 0xf0;
        p[2] = 0xe1;
      }
    }
  }
  return px;
}

}  // namespace

std::string SemVer::text() const {
  std::string s = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre_release.empty()) s += "-" + pre_release;
  if (!build.empty()) s += "+" + build;
  return s;
}

SemVer parse_semver(const std::string& text) {
  SemVer v;
  std::string core = text;
  // The build part is cut off first because it may hold a hyphen: in "1.0.0+a-b" the "-b" belongs
  // to the build, not to a pre-release.
  if (auto plus = core.find('+'); plus != std::string::npos) {
    v.build = core.substr(plus + 1);
    core = core.substr(0, plus);
    if (v.build.empty()) throw std::invalid_argument("empty build metadata");
  }
  if (auto dash = core.find('-'); dash != std::string::npos) {
    v.pre_release = core.substr(dash + 1);
    core = core.substr(0, dash);
    if (v.pre_release.empty()) throw std::invalid_argument("empty pre-release");
  }
  auto d1 = core.find('.');
  auto d2 = d1 == std::string::npos ? std::string::npos : core.find('.', d1 + 1);
  // The missing-dot tests come first so that the search for a third dot starts from a real
  // position.
  if (d1 == std::string::npos || d2 == std::string::npos || core.find('.', d2 + 1) != std::string::npos) {
    throw std::invalid_argument("version must have three parts: " + text);
  }
  v.major = parse_number(core.substr(0, d1));
  v.minor = parse_number(core.substr(d1 + 1, d2 - d1 - 1));
  v.patch = parse_number(core.substr(d2 + 1));
  return v;
}

const IconPixels& default_window_icon() {
  static const IconPixels icon = make_icon();
  return icon;
}

GeneratedContext generated_context(AssetTable assets) {
  // Test seam: lets the start-up failure path be exercised.
  if (const char* fail = std::getenv("NESTKEEP_TEST_FAIL_GENERATED_CONTEXT"); fail && *fail == '1') {
    throw std::runtime_error("forced failure of the generated configuration");
  }
  GeneratedContext ctx;
  ctx.config.product_name = "Nestkeep";
  ctx.config.version = "1.7.6";
  ctx.config.identifier = "software.corvane.nestkeep";
  ctx.config.dev_server_url = "http://127.0.0.1:5173/";
  SemVer version = parse_semver(ctx.config.version);
  ctx.config.dist_dir = "../dist";
  ctx.config.bundle_icons = {"icons/icon.ico", "icons/icon.png"};
  Json updater = Json::object();
  updater["endpoints"] = Json::array({"https://updates.corvane.software/downloads/nestkeep/stable/latest.json"});
  updater["pubkey"] = kUpdaterPubkey;
  updater["windows"] = Json{{"installMode", "passive"}};
  ctx.config.updater = std::move(updater);
  ctx.config.installer_kind = "nsis";
  ctx.package = PackageInfo{"Nestkeep", version, "Corvane Software <support@corvane.software>",
                            "A local-first wealth management desktop application.", "nestkeep"};
  // Points at a function-local static, so the pointer stays valid when the record is copied or
  // moved.
  ctx.default_window_icon = &default_window_icon();
  // Copies pointers and counts only; the arrays behind them must outlive the record.
  ctx.assets = assets;
  return ctx;
}

}  // namespace nestkeep::config
