/*
 * Turns a catalog offer into a staging folder of checked files. download_pack fetches the manifest
 * into memory, checks it against the offer, and takes from it the list of files that
 * download_artifact then receives one after another. The bytes arrive through http_get callbacks,
 * which leave an error code in a captured variable and return false to stop the transfer. AiState
 * links this work to the other commands: the cancel flag comes in through it, and progress goes
 * out. The manifest is written after the artifacts, from the same bytes that were hashed.
 */
#include "local_ai/pack_download.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "local_ai/pack_files.h"
#include "local_ai/pack_http.h"
#include "local_ai/pack_paths.h"
#include "local_ai/strict_json.h"
#include "platform/atomic_file.h"
#include "platform/file_stream.h"
#include "platform/private_folder.h"
#include "text/percent_encoding.h"

namespace nestkeep::local_ai {
namespace fs = std::filesystem;
namespace {

// Limits silence, not the length of the download: http_get applies it to connecting and to a
// stretch below one byte per second, so this limit does not end a slow transfer that keeps moving.
constexpr long kDownloadIdleTimeoutSeconds = 600;

HttpGetRequest download_request(const std::string& url) {
  HttpGetRequest r;
  r.url = url;
  r.idle_timeout_seconds = kDownloadIdleTimeoutSeconds;
  r.max_redirects = 10;
  return r;
}

std::string http_status_code(long status) { return "AI_PACK_HTTP_" + std::to_string(status); }

// Gives 0.25 for 300 of 1200 bytes. A total of 0 is divided as 1, which avoids 0/0, and the result
// is capped at 1.0.
double progress_of(std::uint64_t done, std::uint64_t total) {
  return std::min(1.0, static_cast<double>(done) / static_cast<double>(total == 0 ? 1 : total));
}

void store_progress(AiState& state, std::uint64_t done, std::uint64_t total) {
  AiStatus s = new_status_with_phase("downloading");
  s.progress = progress_of(done, total);
  store_ai_status(state, std::move(s));
}

void remove_tree_quietly(const std::string& path) {
  // With the error_code overload a failed removal is ignored instead of thrown, so it cannot
  // replace the error the caller is about to return.
  std::error_code ec;
  fs::remove_all(path, ec);
}

// The manifest's bytes, at most 2 MiB.
std::expected<std::string, std::string> fetch_manifest(const std::string& url, AiState& state) {
  std::string body;
  std::optional<std::string> failure;
  auto head = http_get(
      download_request(url),
      [&](const HttpHead& h) {
        if (h.status < 200 || h.status > 299) {
          failure = http_status_code(h.status);
          return false;
        }
        // An early refusal from the announced length. The answer may announce none, so the body
        // callback counts the bytes as well.
        if (h.content_length && *h.content_length > kManifestDownloadLimit) {
          failure = "AI_PACK_FILE_TOO_LARGE";
          return false;
        }
        return true;
      },
      [&](const char* data, std::size_t n) {
        if (state.download_cancel) {
          failure = "AI_PACK_DOWNLOAD_CANCELLED";
          return false;
        }
        // Tested before appending, so the body never grows past the limit: with 2,097,000 bytes
        // held, a chunk of 152 still fits and one of 153 is refused.
        if (body.size() + n > kManifestDownloadLimit) {
          failure = "AI_PACK_FILE_TOO_LARGE";
          return false;
        }
        body.append(data, n);
        return true;
      });
  // Must be looked at before head: a callback that returns false also makes http_get fail, and the
  // precise code would be lost behind AI_PACK_NETWORK_FAILED.
  if (failure) return std::unexpected(*failure);
  if (!head) return std::unexpected("AI_PACK_NETWORK_FAILED");
  // Catches a cancel that came after the last chunk, or during an answer without a body, for which
  // the body callback has nothing to check.
  if (state.download_cancel) return std::unexpected("AI_PACK_DOWNLOAD_CANCELLED");
  return body;
}

// Reads the fetched bytes: hash first, then JSON, then the record.
std::expected<VantorLocalAiManifest, std::string> read_fetched_manifest(const std::string& bytes,
                                                                        const LocalAiCatalogOffer& offer) {
  // The hash covers the raw bytes and comes first, so the JSON parser sees only the manifest that
  // the offer names.
  if (!sha256_matches(bytes, offer.manifest_sha256)) return std::unexpected("LOCAL_AI_MANIFEST_HASH_INVALID");
  auto doc = parse_json_text(bytes, /*refuse_repeated_keys=*/false);
  if (!doc) return std::unexpected("AI_PACK_MANIFEST_INVALID");
  // Tested before the record is read, so that a manifest with this member is answered as
  // incompatible and not as invalid.
  if (doc->is_object() && doc->contains("backend")) return std::unexpected("AI_PACK_INCOMPATIBLE");
  auto manifest = read_manifest_record(*doc);
  if (!manifest) return std::unexpected("AI_PACK_MANIFEST_INVALID");
  return *manifest;
}

}  // namespace

Json disk_space_to_json(const DiskSpaceCheck& c) {
  return Json{{"requiredBytes", c.required_bytes}, {"availableBytes", c.available_bytes}, {"sufficient", c.sufficient}};
}

std::expected<DiskSpaceCheck, std::string> check_disk_space(const std::string& folder, std::uint64_t required) {
  auto available = platform::available_disk_bytes(folder);
  if (!available) return std::unexpected("AI_PACK_DISK_CHECK_FAILED:" + available.error().message);
  // An exact fit is enough: 500 bytes required and 500 available is sufficient.
  return DiskSpaceCheck{required, *available, *available >= required};
}

std::expected<void, std::string> require_disk_space(const std::string& folder, std::uint64_t required) {
  auto check = check_disk_space(folder, required);
  if (!check) return std::unexpected(check.error());
  if (!check->sufficient) return std::unexpected("AI_PACK_DISK_SPACE_INSUFFICIENT");
  return {};
}

std::optional<std::string> artifact_url(const std::string& base, const std::string& path) {
  auto encoded = text::percent_encode_path(path);
  if (!encoded) return std::nullopt;
  return base + "/" + *encoded;
}

std::expected<void, std::string> download_artifact(const std::string& url, const platform::HeldFolder& staging,
                                                   const PackFile& file, AiState& state, std::uint64_t done_before,
                                                   std::uint64_t total) {
  // The file is reached from the held staging folder one name at a time,
  // never through a link swapped in while the download runs.
  const auto slash = file.path.rfind('/');
  // The path "lib/cpu/a.so" gives the folder "lib/cpu" and the name "a.so"; a path without a slash
  // gives an empty folder part and stays in the staging folder itself.
  auto folder = staging.subfolder(slash == std::string::npos ? std::string_view() : std::string_view(file.path).substr(0, slash));
  if (!folder) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  const std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
  const std::string part_name = name + ".part";
  std::optional<std::string> failure;
  platform::UniqueFd out;
  std::vector<char> block;
  block.reserve(kPackReadBlock);
  std::uint64_t received = 0;
  // Writes the gathered block and reports progress, so both happen about once per MiB rather than
  // per network chunk. Each false return sets failure first, which the callers rely on. A file of
  // 2.5 MiB is written as two full blocks during the transfer and half a block after it.
  const auto flush_block = [&]() -> bool {
    if (block.empty()) return true;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    if (!platform::write_all(out.get(), {bytes, block.size()})) {
      failure = "AI_PACK_STORAGE_UNAVAILABLE";
      return false;
    }
    block.clear();
    store_progress(state, done_before + received, total);
    return true;
  };
  auto head = http_get(
      download_request(url),
      [&](const HttpHead& h) {
        if (h.status < 200 || h.status > 299) {
          failure = http_status_code(h.status);
          return false;
        }
        // The partial file is created only after the status was accepted, so a refused answer such
        // as 404 leaves none behind.
        auto opened = folder->create_file(part_name);
        if (!opened) {
          failure = "AI_PACK_STORAGE_UNAVAILABLE";
          return false;
        }
        out = std::move(*opened);
        return true;
      },
      [&](const char* data, std::size_t n) {
        while (n > 0) {
          if (state.download_cancel) {
            failure = "AI_PACK_DOWNLOAD_CANCELLED";
            return false;
          }
          // Here n is what remains of the chunk and received already counts the bytes waiting in
          // the block. With a size of 10 and 8 received, 3 more are refused before they are
          // stored.
          if (received + n > file.size_bytes) {
            failure = "AI_PACK_FILE_TOO_LARGE";
            return false;
          }
          // Takes no more than the block still has room for; the loop carries the rest of the
          // chunk over into the next block.
          const std::size_t take = std::min(n, kPackReadBlock - block.size());
          block.insert(block.end(), data, data + take);
          received += take;
          data += take;
          n -= take;
          if (block.size() == kPackReadBlock && !flush_block()) return false;
        }
        return true;
      });
  if (failure) return std::unexpected(*failure);
  if (!head) return std::unexpected("AI_PACK_NETWORK_FAILED");
  if (!out) {  // an empty body still makes the (empty) partial file
    auto opened = folder->create_file(part_name);
    if (!opened) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
    out = std::move(*opened);
  }
  // Writes the last, partly filled block, which the loop above left in memory.
  if (!flush_block()) return std::unexpected(*failure);
  if (!platform::sync_file(out.get())) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  out.reset();
  // Only a body that ended too early gets here, as a longer one was stopped during the transfer.
  // It shares its code with a wrong hash.
  if (received != file.size_bytes) return std::unexpected("AI_PACK_HASH_INVALID");
  // Opened anew because sha256_fd_hex reads from the current offset, which must be the start. The
  // hash is thus taken from the stored file, not from the network bytes.
  auto written = folder->open_file(part_name);
  if (!written) return std::unexpected("AI_PACK_FILE_UNREADABLE");
  auto digest = sha256_fd_hex(written->get());
  if (!digest) return std::unexpected(digest.error());
  if (*digest != file.sha256) return std::unexpected("AI_PACK_HASH_INVALID");
  // Comes last, so the final name appears only once size and hash have matched.
  if (!folder->rename(part_name, name)) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  return {};
}

std::expected<AiStatus, std::string> download_pack(const LocalAiCatalogOffer& offer, AiState& state) {
  if (auto ok = validate_catalog_offer(offer); !ok) return std::unexpected(ok.error());
  if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
  // Clears a cancel left from an earlier download, which would otherwise end this one at its first
  // bytes. From here on a raised flag is meant for this run.
  state.download_cancel = false;
  // The size is not known yet; a total of 1 shows 0 progress while the manifest is fetched.
  store_progress(state, 0, 1);
  auto root = local_ai_root_dir();
  if (!root) return std::unexpected(root.error());

  auto bytes = fetch_manifest(offer.manifest_url, state);
  if (!bytes) return std::unexpected(bytes.error());
  auto manifest = read_fetched_manifest(*bytes, offer);
  if (!manifest) return std::unexpected(manifest.error());
  if (auto ok = check_manifest_matches_offer(*manifest, offer); !ok) return std::unexpected(ok.error());
  auto pack = describe_pack(*manifest);
  if (!pack) return std::unexpected(pack.error());

  std::uint64_t total = 0;
  for (const auto& f : pack->files) total += f.size_bytes;  // cannot overflow: validate_manifest checked
  if (total == 0) total = 1;
  // Asks for the larger of two figures: an offer that names 500 bytes for files that add up to 800
  // needs 800.
  if (auto ok = require_disk_space(*root, std::max(offer.required_disk_space, total)); !ok) {
    return std::unexpected(ok.error());
  }
  auto key = pack_key(offer.model, offer.version);
  if (!key) return std::unexpected(key.error());
  const std::string staging = *root + "/.download-" + *key;
  std::error_code ec;
  // Removes what an earlier attempt for the same pack left, since the folder is then created as
  // new. A folder that does not exist is no error here.
  fs::remove_all(staging, ec);
  if (ec) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  auto held = platform::HeldFolder::create_new(staging);
  if (!held) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");

  // Artifacts lie beside the manifest: from "<base>/manifest.json" the part before the last slash
  // is kept, and the file "bin/server" is fetched from "<base>/bin/server".
  const auto slash = offer.manifest_url.rfind('/');
  if (slash == std::string::npos) return std::unexpected("AI_PACK_URL_INVALID");
  const std::string base = offer.manifest_url.substr(0, slash);

  std::uint64_t done = 0;
  for (const auto& file : pack->files) {
    // Used only as a check of the path; the file itself is written through the held folder and not
    // through this joined path.
    if (auto target = join_pack_path(staging, file.path); !target) return std::unexpected(target.error());
    const auto url = artifact_url(base, file.path);
    if (!url) return std::unexpected("AI_PACK_URL_INVALID");
    if (auto ok = validate_manifest_url(*url); !ok) return std::unexpected(ok.error());
    if (auto ok = download_artifact(*url, *held, file, state, done, total); !ok) {
      remove_tree_quietly(staging);
      return fail_with_status(state, ok.error());
    }
    // Adding the listed size is exact, because download_artifact succeeds only when that many
    // bytes came. Files of 300 and 900 bytes move progress to 0.25 and then 1.0.
    done += file.size_bytes;
    store_progress(state, done, total);
  }
  // Catches a cancel raised after the last chunk of the last file, when no callback runs any more
  // to notice it.
  if (state.download_cancel) {
    remove_tree_quietly(staging);
    return std::unexpected("AI_PACK_DOWNLOAD_CANCELLED");
  }
  // The inference server is the one file of a pack that is run.
  const auto server_slash = pack->server_path.rfind('/');
  auto server_folder = held->subfolder(server_slash == std::string::npos ? std::string_view()
                                                                          : std::string_view(pack->server_path).substr(0, server_slash));
  if (!server_folder ||
      !server_folder->allow_owner_execute(server_slash == std::string::npos ? pack->server_path
                                                                            : pack->server_path.substr(server_slash + 1))) {
    return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  }
  // Writes the bytes as they were received instead of serializing the parsed record, so the file
  // still has the SHA-256 named in the offer.
  auto manifest_file = held->create_file("manifest.json");
  if (!manifest_file) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  const auto* manifest_data = reinterpret_cast<const std::uint8_t*>(bytes->data());
  // The order matters for durability: the content is written, then the file is flushed, then the
  // folder that holds its name.
  if (!platform::write_all(manifest_file->get(), {manifest_data, bytes->size()}) ||
      !platform::sync_file(manifest_file->get()) || !held->sync()) {
    return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  }
  AiStatus done_status = status_for_pack("downloaded", *pack);
  done_status.progress = 1.0;
  store_ai_status(state, done_status);
  return done_status;
}

}  // namespace nestkeep::local_ai
