#pragma once
// The application's updater: reads the update manifest over HTTPS from the
// configured endpoint, decides whether it offers a newer release, downloads
// the installer and checks its minisign signature over exactly the bytes
// that were received. Nothing here runs the installer (installer_launcher.h).
//
// Every request verifies the server's certificate (the test CA in tests),
// follows redirects only to the same origin, and is bounded by a connect
// time-out and a stall time-out (no byte for that long ends it), so that a
// hung update server never holds the dialog.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::update {

struct UpdaterConfig {
  std::string endpoint;          // https address of latest.json
  std::string public_key;        // minisign public key (file text, or its Base64)
  std::string current_version;   // the running version
  std::string target = "linux-x86_64";  // key of `platforms` in the manifest
  std::chrono::milliseconds connect_timeout{15000};
  std::chrono::milliseconds stall_timeout{15000};  // no byte for this long ends a request
  std::chrono::milliseconds manifest_total_timeout{30000};
  std::size_t max_manifest_bytes = 1 << 20;
  std::size_t max_installer_bytes = std::size_t{512} << 20;
};

// The configuration of this build (endpoint, key and version of the
// generated configuration). Tests only: NESTKEEP_TEST_UPDATE_ENDPOINT (an
// https address) and NESTKEEP_TEST_UPDATE_PUBKEY (a minisign public key, as
// text or Base64) replace the endpoint and the key.
UpdaterConfig build_updater_config();

// What a check found: the manifest's offer for this platform.
struct UpdateOffer {
  std::string current_version;
  std::string version;
  std::optional<std::string> date;  // pub_date
  std::optional<std::string> body;  // notes
  std::string url;                  // the installer's address
  std::string signature;            // minisign signature text
  Json raw;                         // the manifest entry as received
};

// Strict SemVer precedence: true when `candidate` is a version above `current`.
bool is_newer_version(const std::string& candidate, const std::string& current);

// The offer of a manifest for `target`: `platforms[target]`, else the
// top-level url and signature. Errors name what is missing.
std::expected<UpdateOffer, std::string> offer_from_manifest(const Json& manifest, const UpdaterConfig& config);

// The answer of a check to a parsed manifest: none when the version it names
// is not newer than the running one, whatever its platform entries say (an
// offer of the running version without an entry for this platform is "up to
// date", not an error); else the offer of `offer_from_manifest` or its error.
std::expected<std::optional<UpdateOffer>, std::string> update_from_manifest(const Json& manifest, const UpdaterConfig& config);

// Reads the manifest; answers the offer when it names a newer version, none
// otherwise.
std::expected<std::optional<UpdateOffer>, std::string> check_for_update(const UpdaterConfig& config);

// Download events, in order: Started (the announced length, if any), any
// number of Progress (bytes of one piece), Finished.
struct DownloadEvent {
  enum class Kind { Started, Progress, Finished } kind;
  std::optional<std::uint64_t> content_length;  // Started
  std::uint64_t chunk_length = 0;               // Progress
};

// Downloads the offer's installer, reporting progress, and verifies its
// signature against the configured key. Answers the verified bytes.
std::expected<std::vector<std::uint8_t>, std::string> download_verified_installer(
    const UpdateOffer& offer, const UpdaterConfig& config, const std::function<void(const DownloadEvent&)>& on_event);

}  // namespace nestkeep::update
