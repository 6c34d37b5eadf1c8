/*
 * Hashes bytes and files and reads or writes whole files for the pack code. The hash functions all
 * feed one OpenSSL wrapper and differ only in where their bytes come from; sha256_file_hex opens
 * the file and leaves the reading to sha256_fd_hex. Files are read in blocks until a read returns
 * 0, and a failed read discards what was gathered so far.
 */
#include "local_ai/pack_files.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_stream.h"

namespace nestkeep::local_ai {
namespace {

// Good for one digest: hex() finalizes the context, so no update may follow it.
struct Sha256 {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
  Sha256() { EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr); }
  void update(const void* data, std::size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
  std::string hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
      // The high four bits come first: the byte 0xAF becomes "a" and then "f".
      out.push_back(kDigits[digest[i] >> 4]);
      out.push_back(kDigits[digest[i] & 15]);
    }
    return out;
  }
};

}  // namespace

std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  Sha256 h;
  h.update(bytes.data(), bytes.size());
  return h.hex();
}

std::string sha256_hex(std::string_view bytes) {
  Sha256 h;
  h.update(bytes.data(), bytes.size());
  return h.hex();
}

// Compares the text exactly, so an expected hash in upper-case digits does not match.
bool sha256_matches(std::string_view bytes, std::string_view expected) { return sha256_hex(bytes) == expected; }

std::expected<std::string, std::string> sha256_file_hex(const std::string& path) {
  auto fd = platform::open_file_for_reading(path);
  if (!fd) return std::unexpected("AI_PACK_FILE_UNREADABLE");
  return sha256_fd_hex(fd->get());
}

std::expected<std::string, std::string> sha256_fd_hex(int fd) {
  std::vector<std::uint8_t> buffer(kPackReadBlock);
  Sha256 h;
  for (;;) {
    auto n = platform::read_some(fd, buffer);
    if (!n) return std::unexpected("AI_PACK_FILE_UNREADABLE");
    if (*n == 0) break;
    // Only the first *n bytes belong to this read; the rest of the buffer may still hold an
    // earlier block.
    h.update(buffer.data(), *n);
  }
  return h.hex();
}

std::expected<void, std::string> write_pack_file(const std::string& path, std::string_view bytes) {
  // Writes to the given path directly. A caller that must not expose a half-written file passes a
  // temporary name and renames afterwards, as write_models_index does.
  auto fd = platform::open_file_for_writing(path);
  if (!fd) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (!platform::write_all(fd->get(), {data, bytes.size()}) || !platform::sync_file(fd->get())) {
    return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  }
  return {};
}

std::expected<std::string, std::string> read_small_file(const std::string& path, std::uint64_t limit) {
  auto fd = platform::open_file_for_reading(path);
  if (!fd) return std::unexpected(fd.error().message);
  std::string out;
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (;;) {
    auto n = platform::read_some(fd->get(), buffer);
    if (!n) return std::unexpected(n.error().message);
    if (*n == 0) break;
    // Counts the bytes really read and tests before appending: with a limit of 100 and 60 held, 40
    // more are accepted and 41 are refused.
    if (out.size() + *n > limit) return std::unexpected("too large");
    out.append(reinterpret_cast<const char*>(buffer.data()), *n);
  }
  return out;
}

}  // namespace nestkeep::local_ai
