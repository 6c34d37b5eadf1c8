// Encryption benchmark over a 50 MB document, each figure against a baseline
// measured in the same run:
//   unlock: decrypt_vorevi_document (one Argon2id derivation at the new-key
//           costs, HKDF, XChaCha20-Poly1305 open) against one raw Argon2id
//           derivation plus libsodium's raw open of the same bytes;
//   save:   encryption with the path's key session (lookup, HKDF, seal in
//           place) against libsodium's raw seal of the same bytes.
// The full commands (which add reading the file, Base64 and the atomic write
// with its backup) are printed too, against the same baselines, for context.
// Goal: the unlock and save ratios within 1.3x. Medians of RUNS runs (default 5).
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/base64.h"
#include "files/encrypted_format.h"
#include "files/encryption_sessions.h"
#include "files/file_commands.h"

namespace {

using namespace nestkeep::files;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kDocumentSize = 50 * 1000 * 1000;
constexpr const char* kPassword = "benchmark password";

double time_ms(const std::function<void()>& body) {
  const auto start = Clock::now();
  body();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "encryption bench: %s failed\n", what);
    std::exit(1);
  }
}

}  // namespace

int main() {
  check(sodium_init() >= 0, "sodium_init");
  const int runs = std::getenv("RUNS") ? std::max(1, std::atoi(std::getenv("RUNS"))) : 5;

  // A document of incompressible bytes, like a ZIP container.
  std::vector<std::uint8_t> document(kDocumentSize);
  std::mt19937_64 random(42);
  for (std::size_t i = 0; i + 8 <= document.size(); i += 8) {
    const std::uint64_t v = random();
    std::memcpy(document.data() + i, &v, 8);
  }

  auto session = derive_new_password_key(kPassword);
  check(session.has_value(), "key derivation");
  auto encrypted = encrypt_vorevi_document(*session, document);
  check(encrypted.has_value(), "encryption");

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nk-encryption-bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Bench.nestkeep").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    check(f && std::fwrite(encrypted->data(), 1, encrypted->size(), f) == encrypted->size(), "write");
    std::fclose(f);
  }
  const std::string document_base64 = base64_encode(document);

  // Raw material for the baselines: the same header, nonce and sealed bytes.
  auto header = parse_encrypted_header(*encrypted);
  check(header.has_value(), "header");
  std::vector<std::uint8_t> raw_out(kDocumentSize + kAuthTagSize);
  std::array<std::uint8_t, 32> raw_key{};
  // The raw open needs the file's content key to authenticate (a failing tag
  // check would skip the decryption); it is derived once, outside the timing.
  auto content_key = derive_content_key(session->password_key, header->content_key_salt);
  check(content_key.has_value(), "content key");
  const std::string password(kPassword);

  std::vector<double> unlock, unlock_base, unlock_cmd, save, save_copy, save_base, save_cmd;
  EncryptionSessions sessions;
  for (int run = 0; run < runs; ++run) {
    unlock_base.push_back(time_ms([&] {
      check(primitives::argon2id({reinterpret_cast<const std::uint8_t*>(password.data()), password.size()},
                                 header->password_key_salt, {}, {}, header->memory_kib, header->iterations,
                                 header->lanes, raw_key),
            "raw argon2id");
      unsigned long long n = 0;
      check(crypto_aead_xchacha20poly1305_ietf_decrypt(raw_out.data(), &n, nullptr,
                                                       encrypted->data() + kEncryptedHeaderSize,
                                                       encrypted->size() - kEncryptedHeaderSize, encrypted->data(),
                                                       kEncryptedHeaderSize, header->nonce.data(), content_key->bytes.data()) == 0,
            "raw open");
    }));
    unlock.push_back(time_ms([&] { check(decrypt_vorevi_document(*encrypted, kPassword).has_value(), "unlock"); }));
    unlock_cmd.push_back(time_ms([&] { check(unlock_vorevi_file(path, kPassword, sessions).has_value(), "unlock command"); }));

    save_base.push_back(time_ms([&] {
      unsigned long long n = 0;
      crypto_aead_xchacha20poly1305_ietf_encrypt(raw_out.data(), &n, document.data(), document.size(),
                                                 encrypted->data(), kEncryptedHeaderSize, nullptr,
                                                 header->nonce.data(), raw_key.data());
    }));
    save_copy.push_back(time_ms([&] {
      auto written = encrypt_with_path_session(sessions, path, document);
      check(written.has_value() && written->had_session, "save encryption");
    }));
    DocumentFrame frame = make_document_frame(document);  // what the save decodes the page's Base64 into
    save.push_back(time_ms([&] {
      auto sealed = encrypt_frame_with_path_session(sessions, path, frame);
      check(sealed.has_value() && *sealed, "save encryption in place");
    }));
    save_cmd.push_back(time_ms([&] {
      check(save_vorevi_file(path, document_base64, true, sessions).has_value(), "save command");
    }));
  }
  std::filesystem::remove_all(dir);

  const double ub = median(unlock_base), u = median(unlock), uc = median(unlock_cmd);
  const double sb = median(save_base), s = median(save), scp = median(save_copy), sc = median(save_cmd);
  std::printf("encryption bench (50 MB document, %d runs, medians)\n", runs);
  std::printf("  unlock  baseline (raw Argon2id + raw open) %8.1f ms\n", ub);
  std::printf("  unlock  decrypt_vorevi_document             %8.1f ms  ratio %.2fx (goal <= 1.30x)\n", u, u / ub);
  std::printf("  unlock  unlock_vorevi_file command          %8.1f ms  ratio %.2fx (adds read + Base64)\n", uc,
              uc / ub);
  std::printf("  save    baseline (raw seal)                 %8.1f ms\n", sb);
  std::printf("  save    encrypt with key session, in place  %8.1f ms  ratio %.2fx (goal <= 1.30x)\n", s, s / sb);
  std::printf("  save    encrypt with key session, new buffer%8.1f ms  ratio %.2fx (pays a fresh 50 MB buffer)\n",
              scp, scp / sb);
  std::printf("  save    save_vorevi_file command            %8.1f ms  ratio %.2fx (adds Base64 + atomic write)\n",
              sc, sc / sb);
  return 0;
}
