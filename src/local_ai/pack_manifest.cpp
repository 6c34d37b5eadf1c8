/*
 * Reads a pack's manifest from strict JSON, checks its rules and turns it into the descriptor the
 * rest of the program works with. The path runs from bytes to a typed record, where only shape and
 * types are checked, then through validation of the values, and last to the descriptor with its
 * server, model, projector and template files picked out. Separate checks compare a manifest with
 * a catalog offer, and a descriptor with an expected version and the configured context budget.
 * The functions keep no state between calls and report failures as an empty optional or an error
 * code.
 */
#include "local_ai/pack_manifest.h"

#include <set>

#include "local_ai/pack_files.h"
#include "local_ai/pack_paths.h"
#include "local_ai/runtime_config.h"
#include "local_ai/strict_json.h"

namespace nestkeep::local_ai {
namespace {

// 64 MiB, the largest manifest read_pack_manifest asks for.
constexpr std::uint64_t kManifestReadLimit = 64ull * 1024 * 1024;

// Reads fields by their position in the key list given to strict. A field of the wrong type gives
// "" or 0 and clears ok for good, so a caller can read a whole record and test ok once; until that
// test the values mean nothing.
struct Reader {
  std::vector<const Json*> v;
  bool ok = true;
  std::string text(std::size_t i) {
    auto t = json_text(v[i]);
    ok = ok && t.has_value();
    return t.value_or("");
  }
  std::uint64_t u64(std::size_t i) {
    auto n = json_u64(v[i]);
    ok = ok && n.has_value();
    return n.value_or(0);
  }
  std::uint32_t u32(std::size_t i) {
    auto n = json_u32(v[i]);
    ok = ok && n.has_value();
    return n.value_or(0);
  }
};

// Accepts a record only if all the listed keys are present and there are no others. The pointers
// in the resulting Reader are therefore never null.
std::optional<Reader> strict(const Json* value, std::initializer_list<const char*> keys) {
  if (!value) return std::nullopt;
  auto f = record_fields(*value, keys, /*ignore_other_keys=*/false);
  if (!f) return std::nullopt;
  for (const Json* item : *f) {
    if (!item) return std::nullopt;
  }
  return Reader{std::move(*f)};
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}
// Lower-casing keeps the length, so texts of different sizes can be told apart without building
// copies.
bool equals_ignoring_case(std::string_view a, std::string_view b) { return a.size() == b.size() && lower(a) == lower(b); }
// Digests are later compared as plain text, where upper-case digits would make an equal digest
// look different.
bool is_lower_hex64(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}
bool has_upper_ascii(std::string_view s) {
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}
// Together with the next function this splits the .gguf files in two by whether "mmproj" occurs
// anywhere in the path, in any case. The ".gguf" ending itself must be lower case.
bool is_model_file(std::string_view p) { return p.ends_with(".gguf") && lower(p).find("mmproj") == std::string::npos; }
bool is_projector_file(std::string_view p) { return p.ends_with(".gguf") && lower(p).find("mmproj") != std::string::npos; }

// Returns the one path that satisfies pred. A second match is an error rather than a choice by
// order, and no match has an error of its own.
template <typename Pred>
std::expected<std::string, std::string> exactly_one(const std::vector<ManifestArtifact>& a, Pred pred) {
  std::optional<std::string> found;
  for (const auto& item : a) {
    if (!pred(item.path)) continue;
    if (found) return std::unexpected("AI_PACK_FILE_AMBIGUOUS");
    found = item.path;
  }
  if (!found) return std::unexpected("AI_PACK_REQUIRED_FILE_MISSING");
  return *found;
}

bool has_json_artifact(const std::vector<ManifestArtifact>& a, std::string_view path) {
  for (const auto& item : a) {
    if (item.path == path && item.media_type == "application/json") return true;
  }
  return false;
}

}  // namespace

Json identity_to_json(const ModelIdentity& i) {
  return Json{{"packVersion", i.pack_version},
              {"modelId", i.model_id},
              {"modelVersion", i.model_version},
              {"quantization", i.quantization},
              {"llamaCppVersion", i.llama_cpp_version}};
}

ModelIdentity pack_identity(const PackDescriptor& p) {
  return ModelIdentity{p.pack_version, p.model_id, p.model_version, p.quantization, p.llama_cpp_version};
}

// Checks structure only; whether the values make sense is left to validate_manifest. The numbers
// passed to text, u32 and u64 are positions in the key lists, so reordering a list means changing
// its reads too.
std::optional<VantorLocalAiManifest> read_manifest_record(const Json& doc) {
  auto top = strict(&doc, {"schemaVersion", "model", "version", "platform", "architecture", "sizes", "runtime", "llm",
                           "qualificationDocument", "artifacts"});
  if (!top) return std::nullopt;
  VantorLocalAiManifest m;
  m.schema_version = top->text(0);
  m.model = top->text(1);
  m.version = top->u32(2);
  m.platform = top->text(3);
  m.architecture = top->text(4);
  auto sizes = strict(top->v[5], {"downloadBytes", "installedBytes", "temporaryStorageBytes", "requiredDiskBytes"});
  auto runtime = strict(top->v[6], {"id", "version"});
  auto llm = strict(top->v[7], {"id", "revision", "quantization", "contextLength", "license"});
  auto qual = strict(top->v[8], {"path"});
  // Has to come before the reads below, which use the nested records without a further test, and
  // before the loop, which needs an array.
  if (!top->ok || !sizes || !runtime || !llm || !qual || !top->v[9]->is_array()) return std::nullopt;
  m.download_bytes = sizes->u64(0);
  m.installed_bytes = sizes->u64(1);
  m.temporary_storage_bytes = sizes->u64(2);
  m.required_disk_bytes = sizes->u64(3);
  m.runtime_id = runtime->text(0);
  m.runtime_version = runtime->text(1);
  m.llm_id = llm->text(0);
  m.llm_revision = llm->text(1);
  m.llm_quantization = llm->text(2);
  m.llm_context_length = llm->u32(3);
  m.llm_license = llm->text(4);
  m.qualification_document_path = qual->text(0);
  // ok can only be tested now, after the fields have been read, because the reads are what clear
  // it.
  if (!sizes->ok || !runtime->ok || !llm->ok || !qual->ok) return std::nullopt;
  for (const auto& item : *top->v[9]) {
    auto a = strict(&item, {"mediaType", "path", "sha256", "sizeBytes"});
    if (!a) return std::nullopt;
    // The braces evaluate from left to right, and a->ok is tested after all four reads.
    ManifestArtifact art{a->text(0), a->text(1), a->text(2), a->u64(3)};
    if (!a->ok) return std::nullopt;
    m.artifacts.push_back(std::move(art));
  }
  return m;
}

std::optional<VantorLocalAiManifest> parse_manifest_bytes(std::string_view bytes) {
  // With a repeated key it would be open which value counts, so such a document is refused as a
  // whole.
  auto doc = parse_json_text(bytes, /*refuse_repeated_keys=*/true);
  if (!doc) return std::nullopt;
  return read_manifest_record(*doc);
}

// Names the four files a pack cannot run without. As there must be one model and one projector, a
// valid pack lists exactly two .gguf files.
std::expected<RequiredPackFiles, std::string> check_required_pack_files(const std::vector<ManifestArtifact>& a) {
  RequiredPackFiles r;
  // The server's path is matched in any case, but the path returned is spelled as in the manifest.
  auto server = exactly_one(a, [](std::string_view p) { return equals_ignoring_case(p, kPackServerPath); });
  if (!server) return std::unexpected(server.error());
  auto model = exactly_one(a, is_model_file);
  if (!model) return std::unexpected(model.error());
  auto projector = exactly_one(a, is_projector_file);
  if (!projector) return std::unexpected(projector.error());
  auto tmpl = exactly_one(a, [](std::string_view p) { return p.ends_with(".jinja"); });
  if (!tmpl) return std::unexpected(tmpl.error());
  return RequiredPackFiles{*server, *model, *projector, *tmpl};
}

// Tests the header fields first, then each artifact, then the total, and last the required files,
// so the error code tells which stage failed.
std::expected<void, std::string> validate_manifest(const VantorLocalAiManifest& m) {
  const bool top_ok = m.schema_version == "1.0.0" && is_model_name(m.model) && m.version > 0 &&
                      m.platform == kPackPlatform && m.architecture == kPackArchitecture && m.download_bytes > 0 &&
                      m.installed_bytes > 0 && m.temporary_storage_bytes > 0 &&
                      m.required_disk_bytes >= m.installed_bytes && m.runtime_id == "llama.cpp" &&
                      is_not_blank(m.runtime_version) && is_not_blank(m.llm_id) && is_not_blank(m.llm_revision) &&
                      is_valid_quantization(m.llm_quantization) && m.llm_context_length >= 4096 &&
                      is_not_blank(m.llm_license) && m.qualification_document_path == "qualification.json" &&
                      !m.artifacts.empty();
  // One code covers all the header rules, including the minimum context length of 4096 and a disk
  // requirement no smaller than the installed size.
  if (!top_ok) return std::unexpected("AI_PACK_INCOMPATIBLE");
  std::set<std::string> paths;
  std::uint64_t sum = 0;
  for (const auto& a : m.artifacts) {
    if (auto ok = validate_artifact_path(a.path); !ok) return ok;
    // insert reports false for a path already in the set, which is how a duplicate is refused. The
    // comparison is exact, so paths differing only in case count as two.
    if (!is_not_blank(a.media_type) || has_upper_ascii(a.media_type) || a.size_bytes < 1 ||
        a.size_bytes > kMaxArtifactBytes || !is_lower_hex64(a.sha256) || !paths.insert(a.path).second) {
      return std::unexpected("AI_PACK_FILE_INVALID");
    }
    // Guards the unsigned sum against wrapping, which could otherwise bring a false total back to
    // the declared size.
    if (sum + a.size_bytes < sum) return std::unexpected("AI_PACK_FILE_TOO_LARGE");
    sum += a.size_bytes;
  }
  // The artifacts must account for the download to the byte: files of 600 and 400 bytes need a
  // declared size of 1000.
  if (sum != m.download_bytes) return std::unexpected("LOCAL_AI_PACKAGE_SIZE_INVALID");
  // These three documents must be listed under exactly these paths and with the JSON media type; a
  // matching path with another type counts as missing.
  if (!has_json_artifact(m.artifacts, m.qualification_document_path) ||
      !has_json_artifact(m.artifacts, "measurements.json") || !has_json_artifact(m.artifacts, "provenance.json")) {
    return std::unexpected("AI_PACK_REQUIRED_FILE_MISSING");
  }
  if (auto files = check_required_pack_files(m.artifacts); !files) return std::unexpected(files.error());
  return {};
}

// Validates first, so a descriptor exists only for a manifest that keeps all the rules, whoever
// calls this.
std::expected<PackDescriptor, std::string> describe_pack(const VantorLocalAiManifest& m) {
  if (auto ok = validate_manifest(m); !ok) return std::unexpected(ok.error());
  auto files = check_required_pack_files(m.artifacts);
  if (!files) return std::unexpected(files.error());
  PackDescriptor d;
  d.pack_version = pack_version_text(m.model, m.version);
  d.platform = m.platform;
  d.architecture = m.architecture;
  d.llama_cpp_version = m.runtime_version;
  d.model_id = m.llm_id;
  d.model_version = m.llm_revision;
  d.quantization = m.llm_quantization;
  d.model_path = files->model;
  d.projector_path = files->projector;
  d.template_path = files->chat_template;
  d.context_length = m.llm_context_length;
  // Path, digest and size are carried over because verify_pack_files needs them; the media type is
  // dropped.
  for (const auto& a : m.artifacts) d.files.push_back(PackFile{a.path, a.sha256, a.size_bytes});
  d.server_path = files->server;
  return d;
}

// The error tells the stages apart: an unreadable file counts as missing, text that does not parse
// as a manifest is invalid, and a broken rule keeps the code from validate_manifest.
std::expected<PackDescriptor, std::string> read_pack_manifest(const std::string& path) {
  auto bytes = read_small_file(path, kManifestReadLimit);
  if (!bytes) return std::unexpected("AI_PACK_MISSING");
  auto manifest = parse_manifest_bytes(*bytes);
  if (!manifest) return std::unexpected("AI_PACK_MANIFEST_INVALID");
  return describe_pack(*manifest);
}

// The manifest must repeat what the offer announced, field for field. The artifact list takes no
// part in this comparison.
std::expected<void, std::string> check_manifest_matches_offer(const VantorLocalAiManifest& m,
                                                              const LocalAiCatalogOffer& o) {
  if (auto ok = validate_manifest(m); !ok) return ok;
  const bool same = m.model == o.model && m.version == o.version && m.platform == o.platform &&
                    m.architecture == o.architecture && m.download_bytes == o.download_size &&
                    m.required_disk_bytes == o.required_disk_space && m.runtime_id == o.runtime_id &&
                    m.runtime_version == o.runtime_version && m.llm_id == o.model_id &&
                    m.llm_revision == o.model_revision && m.llm_quantization == o.quantization &&
                    m.llm_context_length == o.model_context_length && m.llm_license == o.license;
  if (!same) return std::unexpected("AI_PACK_INCOMPATIBLE");
  return {};
}

// Works on the descriptor alone, so it applies to staged and installed packs alike. It repeats
// several manifest rules and adds two that depend on the caller and the configuration: the
// expected version and the context budget.
std::expected<void, std::string> check_pack_compatibility(const PackDescriptor& p,
                                                          std::string_view expected_pack_version) {
  if (p.pack_version != expected_pack_version || p.platform != kPackPlatform || p.architecture != kPackArchitecture) {
    return std::unexpected("AI_PACK_INCOMPATIBLE");
  }
  if (!is_valid_quantization(p.quantization) || p.context_length < 4096 || p.files.empty()) {
    return std::unexpected("AI_PACK_MODEL_INCOMPATIBLE");
  }
  auto budgets = load_ai_runtime_config();
  if (!budgets) return std::unexpected(budgets.error());
  // The model must hold at least the configured number of tokens: with a budget of 8192, a pack of
  // 4096 passes the check above but fails here.
  if (effective_context_length(p) < budgets->context_tokens) {
    return std::unexpected("AI_PACK_MODEL_CONTEXT_INCOMPATIBLE");
  }
  for (const auto& f : p.files) {
    if (auto ok = validate_artifact_path(f.path); !ok) return ok;
    if (f.size_bytes < 1 || f.size_bytes > kMaxArtifactBytes || !is_digest_text(f.sha256)) {
      return std::unexpected("AI_PACK_FILE_INVALID");
    }
  }
  // Each path the engine needs must also be among the listed files, since only those are checked
  // by size and digest.
  for (const std::string* required : {&p.server_path, &p.model_path, &p.projector_path, &p.template_path}) {
    bool found = false;
    for (const auto& f : p.files) found = found || equals_ignoring_case(f.path, *required);
    if (!found) return std::unexpected("AI_PACK_REQUIRED_FILE_MISSING");
  }
  return {};
}

std::uint32_t effective_context_length(const PackDescriptor& pack) { return pack.context_length; }

// Gives the tier with a capital and the last part of the model id: "basic/3" with "org/some-model"
// becomes "Basic", a dash and "some-model".
std::string model_display_name(const PackDescriptor& pack) {
  std::string tier;
  // Requiring slash > 0 keeps the tier from being empty when its first letter is changed. Without
  // a tier the name starts with the dash.
  if (const auto slash = pack.pack_version.find('/'); slash != std::string::npos && slash > 0) {
    tier = pack.pack_version.substr(0, slash);
    if (tier[0] >= 'a' && tier[0] <= 'z') tier[0] = static_cast<char>(tier[0] - 'a' + 'A');
  }
  const auto last = pack.model_id.rfind('/');
  const std::string tail = last == std::string::npos ? pack.model_id : pack.model_id.substr(last + 1);
  return tier + " \u2013 " + tail;
}

// Rebuilds the key from model and version through pack_key, the same way install_pack names the
// folder, and compares the results. A text without a slash, or without a number after it, matches
// no key.
bool pack_version_names_key(std::string_view pack_version, std::string_view key) {
  const auto slash = pack_version.find('/');
  if (slash == std::string_view::npos) return false;
  const auto version = parse_u32_text(pack_version.substr(slash + 1));
  if (!version) return false;
  auto expected = pack_key(pack_version.substr(0, slash), *version);
  return expected && *expected == key;
}

}  // namespace nestkeep::local_ai
