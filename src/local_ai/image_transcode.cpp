/*
 * Turns a WebP picture into a PNG wholly in memory, as raw bytes or with Base64 on both sides. The
 * Base64 entry point decodes, calls webp_to_png and encodes the result, passing on the first
 * error. Pixels go through one RGBA buffer that libpng reads by row pointers.
 */
#include "local_ai/image_transcode.h"

#include <openssl/evp.h>
#include <png.h>
#include <webp/decode.h>

#include <memory>
#include <vector>

namespace nestkeep::local_ai {
namespace {

// Pictures larger than this many pixels on a side are refused (libwebp's own
// limit is 16383).
constexpr int kMaxSide = 16383;

// Frees both libpng structures on every return; the destroy call accepts a null png, so early
// failures are covered too.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

void append_to_string(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A null flush callback would make libpng use its default, which treats the io pointer as a FILE.
void no_flush(png_structp) {}

std::expected<std::string, std::string> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::unexpected("invalid Base64");
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::unexpected("invalid Base64");
  // EVP_DecodeBlock counts padding as zero bytes, so these are cut off: "TQ==" gives n = 3,
  // padding 2 and one byte left.
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::string base64_encode(std::string_view bytes) {
  // The extra byte holds the terminating NUL that EVP_EncodeBlock writes; 4 input bytes reserve 9,
  // and the resize keeps 8.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

std::expected<std::string, std::string> webp_base64_to_png_base64(std::string_view webp_base64) {
  auto webp = base64_decode(webp_base64);
  if (!webp) return std::unexpected(webp.error());
  auto png = webp_to_png(*webp);
  if (!png) return std::unexpected(png.error());
  return base64_encode(*png);
}

std::expected<std::string, std::string> webp_to_png(std::string_view webp) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(webp.data());
  int width = 0, height = 0;
  // Reads the size from the header first, so oversized pictures are refused before any pixel
  // buffer is allocated.
  if (!WebPGetInfo(bytes, webp.size(), &width, &height) || width < 1 || height < 1 || width > kMaxSide ||
      height > kMaxSide) {
    return std::unexpected("not a WebP picture");
  }
  std::unique_ptr<std::uint8_t, decltype(&WebPFree)> rgba(WebPDecodeRGBA(bytes, webp.size(), &width, &height),
                                                           &WebPFree);
  if (!rgba) return std::unexpected("the WebP picture cannot be decoded");
  std::string out;
  PngWriter w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!w.png) return std::unexpected("PNG writer unavailable");
  w.info = png_create_info_struct(w.png);
  if (!w.info) return std::unexpected("PNG writer unavailable");
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // Rows are packed at 4 bytes a pixel: at width 100, row 2 starts at byte 800. The pointers
  // borrow from rgba, which must outlive the write.
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = rgba.get() + static_cast<std::size_t>(y) * width * 4;
  // libpng reports its errors by a long jump back here.
  if (setjmp(png_jmpbuf(w.png))) return std::unexpected("the PNG picture cannot be written");
  png_set_write_fn(w.png, &out, &append_to_string, &no_flush);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(w.png, w.info, rows.data());
  png_write_png(w.png, w.info, PNG_TRANSFORM_IDENTITY, nullptr);
  return out;
}

}  // namespace nestkeep::local_ai
