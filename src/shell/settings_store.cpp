#include "shell/settings_store.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/data_dirs.h"
#include "platform/file_io.h"
#include "platform/settings_file_ops.h"
#include "platform/file_error.h"
#include "text/bounded_json.h"
#include "text/utf8.h"

namespace nestkeep::shell {

namespace {

// Removes the temporary file's name whatever happened to it; after a
// successful replacement the name no longer exists.
struct TempNameRemover {
  std::string path;
  ~TempNameRemover() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

}  // namespace

SettingsStore::SettingsStore(std::string path, SettingsStoreFaults faults)
    : path_(std::move(path)), faults_(std::move(faults)) {}

SettingsStore& settings_store() {
  // Created once, on first use, and deliberately never destroyed: the saver
  // thread and the command thread may still use it while the process ends.
  static SettingsStore* const store = std::make_unique<SettingsStore>(settings_file_path()).release();
  return *store;
}

std::expected<std::optional<std::string>, std::string> read_settings_text(const SettingsStore& store) {
  auto bytes = platform::read_whole_file(store.path());
  if (!bytes) {
    const int error_number = bytes.error().error_number;
    if (platform::is_not_found_error(error_number)) return std::optional<std::string>();
    if (error_number == platform::kNotRegularFileError) return std::unexpected(std::string(kSettingsNotRegularFile));
    return std::unexpected(std::move(bytes.error().message));
  }
  if (!text::is_valid_utf8(*bytes)) return std::unexpected(std::string(kInvalidUtf8));
  return std::optional<std::string>(std::move(*bytes));
}

std::expected<std::optional<std::string>, std::string> read_settings_locked(SettingsStore& store) {
  return store.with_lock<std::optional<std::string>>([&] { return read_settings_text(store); });
}

std::expected<SettingsMap, std::string> parse_settings_object(std::string_view text) {
  const auto invalid = [] { return std::unexpected(std::string(kInvalidAppSettings)); };
  // The JSON reader would skip a byte-order mark; the settings text may not
  // carry one.
  if (text.starts_with("\xEF\xBB\xBF")) return invalid();
  SettingsMap value = text::parse_bounded_json<SettingsMap>(text);
  if (value.is_discarded() || !value.is_object()) return invalid();
  return value;
}

std::expected<SettingsMap, std::string> read_settings_map(const SettingsStore& store) {
  auto text = read_settings_text(store);
  if (!text) return std::unexpected(text.error());
  if (!*text) return SettingsMap::object();
  return parse_settings_object(**text);
}

namespace {

// Copies the damaged file to a new name beside it, flushed to disk.
std::expected<void, std::string> keep_damaged_copy(const SettingsStore& store) {
  auto bytes = platform::read_whole_file(store.path());
  if (!bytes) return std::unexpected(std::move(bytes.error().message));
  const std::string stem = store.path() + "." + platform::local_time_stamp();
  for (int n = 1; n < 1000; ++n) {
    const std::string copy = n == 1 ? stem + ".damaged" : stem + "-" + std::to_string(n) + ".damaged";
    auto written = platform::write_new_file(copy, *bytes);
    if (written) return {};
    if (written.error().error_number != platform::kFileExists) return std::unexpected(std::move(written.error().message));
  }
  return std::unexpected(platform::file_error(platform::kFileExists).message);
}

}  // namespace

std::expected<SettingsMap, std::string> read_settings_map_for_update(const SettingsStore& store) {
  auto current = read_settings_map(store);
  if (current) return current;
  if (current.error() != kInvalidAppSettings && current.error() != kInvalidUtf8) return current;
  if (auto kept = keep_damaged_copy(store); !kept) return std::unexpected(kept.error());
  return SettingsMap::object();
}

std::expected<void, std::string> store_app_settings(SettingsStore& store, std::string_view content) {
  auto incoming = parse_settings_object(content);
  if (!incoming) return std::unexpected(incoming.error());
  return store.with_lock<void>([&]() -> std::expected<void, std::string> {
    auto current = read_settings_map_for_update(store);
    if (!current) return std::unexpected(current.error());
    incoming->erase(kWindowGeometryKey);
    if (auto stored = current->find(kWindowGeometryKey); stored != current->end()) {
      (*incoming)[kWindowGeometryKey] = *stored;
    }
    return write_settings_file(store, *incoming);
  });
}

std::string canonical_settings_text(const SettingsMap& settings) {
  return settings.dump(2, ' ', /*ensure_ascii=*/false, SettingsMap::error_handler_t::strict);
}

std::expected<void, platform::FileError> replace_settings_file(const SettingsStore& store,
                                                               const std::string& temp_path) {
  return replace_settings_file(store, store.path(), temp_path);
}

std::expected<void, platform::FileError> replace_settings_file(const SettingsStore& store, const std::string& target,
                                                               const std::string& temp_path) {
  const auto& faults = store.faults();
  return platform::replace_with_retries(
      [&] { return faults.replace ? faults.replace(target, temp_path) : platform::replace_file_durably(target, temp_path); },
      faults.sleep);
}

namespace {

// The file a save replaces: the settings path, or the file its symbolic
// links lead to. Refuses anything at the end that is not a regular file.
std::expected<std::string, std::string> settings_save_target(const SettingsStore& store) {
  auto target = platform::resolve_link_chain(store.path());
  if (!target) return std::unexpected(std::move(target.error().message));
  const auto existing = platform::path_info(*target, false);
  if (existing && existing->kind == platform::PathInfo::Kind::Other) {
    return std::unexpected(std::string(kSettingsNotRegularFile));
  }
  return *target;
}

}  // namespace

std::expected<void, std::string> write_settings_file(const SettingsStore& store, const SettingsMap& settings) {
  const std::string text = canonical_settings_text(settings);
  const std::string own_folder = std::filesystem::path(store.path()).parent_path().string();
  if (own_folder.empty()) return std::unexpected(std::string(kSettingsFolderUnavailable));
  if (auto made = platform::ensure_private_dir(own_folder); !made) return std::unexpected(std::move(made.error().message));
  const auto target = settings_save_target(store);
  if (!target) return std::unexpected(target.error());
  const std::string folder = std::filesystem::path(*target).parent_path().string();

  // Held until the new file is in place: a save of another process in this
  // folder never clears this one's temporary file. A writer killed in
  // mid-save leaves its temporary file; a later save clears it.
  const platform::UniqueFd folder_hold = platform::begin_save_in_folder(folder);
  auto temp = platform::create_portfolio_temp_file(*target);
  if (!temp) return std::unexpected(std::move(temp.error().message));
  TempNameRemover remover{temp->path};
  if (store.faults().temp_created) store.faults().temp_created(temp->path);
  // The file stays open, and held, until it has been renamed into place.
  (void)platform::hold_temporary_file(temp->fd.get());

  // (kWriteAcceptedNothingText when the file accepted no bytes at all.)
  if (auto written = platform::write_all_and_flush(temp->fd.get(), text); !written) {
    return std::unexpected(std::move(written.error().message));
  }
  if (auto replaced = replace_settings_file(store, *target, temp->path); !replaced) {
    return std::unexpected(std::move(replaced.error().message));
  }
  return {};
}

bool same_settings_value(const SettingsMap& a, const SettingsMap& b) {
  if (a.is_number_integer() && b.is_number_integer()) {
    // Either may be held signed or unsigned; compare the values.
    if (a.is_number_unsigned() == b.is_number_unsigned()) return a == b;
    const SettingsMap& s = a.is_number_unsigned() ? b : a;
    const SettingsMap& u = a.is_number_unsigned() ? a : b;
    const auto sv = s.get<std::int64_t>();
    return sv >= 0 && static_cast<std::uint64_t>(sv) == u.get<std::uint64_t>();
  }
  if (a.is_number_float() || b.is_number_float()) {
    return a.is_number_float() && b.is_number_float() && a.get<double>() == b.get<double>();
  }
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key() || !same_settings_value(ia.value(), ib.value())) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same_settings_value(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace nestkeep::shell
