#pragma once
// Pictures for the inference server: its decoder reads PNG and JPEG but not
// WebP, so a WebP picture is decoded (libwebp) and sent as PNG (libpng).
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace nestkeep::local_ai {

// The PNG encoding of a WebP picture (RGBA, 8 bits per channel), or an error
// text when the bytes are not a WebP picture that libwebp decodes.
std::expected<std::string, std::string> webp_to_png(std::string_view webp);
// The same from and to standard Base64 (as the chat payload carries pictures).
std::expected<std::string, std::string> webp_base64_to_png_base64(std::string_view webp_base64);

}  // namespace nestkeep::local_ai
