/*
 * Turns a request URL into bytes from the asset table plus a content type. serve_asset drives the
 * steps in a fixed order: cut the URL down to its path, drop one trailing slash, percent-decode,
 * then try the candidate keys until the table answers. The type is judged from the requested path
 * and the bytes found, not from the key that answered. Nothing is kept between calls, and the
 * lookup fails only once the start page key has missed too.
 */
#include "config/asset_protocol.h"
#include "text/utf8.h"

#include <array>
#include <cstring>

namespace nestkeep::config {
namespace {

// Gives -1 for a character that is not a hex digit, which percent_decode_lossy tests before it
// combines two digits.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_with_bytes(const std::vector<unsigned char>& b, std::size_t at, std::string_view sig) {
  if (b.size() < at + sig.size()) return false;
  return std::memcmp(b.data() + at, sig.data(), sig.size()) == 0;
}

// Only the input is folded to lower case, so `sig` must already be written in lower case or it
// can't match.
bool starts_with_ci(const std::vector<unsigned char>& b, std::string_view sig) {
  // Leading whitespace is skipped for text signatures.
  std::size_t i = 0;
  while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
  if (b.size() < i + sig.size()) return false;
  for (std::size_t k = 0; k < sig.size(); ++k) {
    unsigned char c = b[i + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c != static_cast<unsigned char>(sig[k])) return false;
  }
  return true;
}

// Signature sniffing; an empty answer means "no match or plain text".
std::string sniff(const std::vector<unsigned char>& b) {
  using namespace std::string_view_literals;
  if (starts_with_bytes(b, 0, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
  if (starts_with_bytes(b, 0, "\xFF\xD8\xFF"sv)) return "image/jpeg";
  if (starts_with_bytes(b, 0, "GIF87a"sv) || starts_with_bytes(b, 0, "GIF89a"sv)) return "image/gif";
  // Bytes 4 to 7 of a RIFF file hold its size, so the format name is compared at offset 8.
  if (starts_with_bytes(b, 0, "RIFF"sv) && starts_with_bytes(b, 8, "WEBP"sv)) return "image/webp";
  if (starts_with_bytes(b, 0, "BM"sv) && b.size() > 14) return "image/bmp";
  // The sv suffix keeps the zero bytes in the signature's length; as a plain C string it would be
  // empty and match every input.
  if (starts_with_bytes(b, 0, "\x00\x00\x01\x00"sv) && b.size() > 6) return "image/x-icon";
  if (starts_with_bytes(b, 0, "\x00\x01\x00\x00\x00"sv)) return "application/font-sfnt";
  if (starts_with_bytes(b, 0, "OTTO"sv)) return "application/font-sfnt";
  if (starts_with_bytes(b, 0, "wOFF"sv)) return "application/font-woff";
  if (starts_with_bytes(b, 0, "wOF2"sv)) return "application/font-woff";
  if (starts_with_bytes(b, 0, "%PDF"sv)) return "application/pdf";
  if (starts_with_bytes(b, 0, "PK\x03\x04"sv) || starts_with_bytes(b, 0, "PK\x05\x06"sv)) return "application/zip";
  if (starts_with_bytes(b, 0, "\x1F\x8B"sv)) return "application/gzip";
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7F
  // escape.
  if (starts_with_bytes(b, 0, "\x7F" "ELF"sv)) return "application/x-executable";
  if (starts_with_bytes(b, 0, "MZ"sv)) return "application/vnd.microsoft.portable-executable";
  if (starts_with_bytes(b, 0, "OggS"sv)) return "audio/ogg";
  if (starts_with_bytes(b, 0, "ID3"sv)) return "audio/mpeg";
  if (starts_with_bytes(b, 4, "ftyp"sv)) return "video/mp4";
  for (std::string_view sig : {"<!doctype html"sv, "<html"sv, "<head"sv, "<body"sv}) {
    if (starts_with_ci(b, sig)) return "text/html";
  }
  if (starts_with_ci(b, "<?xml"sv)) return "text/xml";
  if (starts_with_bytes(b, 0, "#!"sv)) return "text/x-shellscript";
  return {};
}

}  // namespace

// An empty result stands for both the bare origin and a foreign one; serve_asset then looks up the
// start page.
std::string asset_request_path(std::string_view url, std::string_view origin) {
  std::size_t cut = url.find_first_of("?#");
  if (cut != std::string_view::npos) url = url.substr(0, cut);
  if (url.substr(0, origin.size()) != origin) return {};
  std::string_view rest = url.substr(origin.size());
  if (!rest.empty() && rest.front() != '/') return {};  // "nestkeep://apple" is another origin
  return std::string(rest);
}

std::string percent_decode_lossy(std::string_view text) {
  std::string raw;
  raw.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' without two hex digits after it is kept as it stands: "%4" and "%zz" come out
    // unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        raw.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    raw.push_back(text[i]);
  }
  // UTF-8 is repaired only after all escapes are decoded, since one character can span several:
  // "%C3%A9" gives two bytes that are valid only together.
  return text::to_valid_utf8(raw);
}

std::string normalize_asset_key(std::string_view candidate) {
  std::string out;
  std::size_t i = 0;
  // The last part ends at size(), which sets i to size() + 1 and stops the loop. For example,
  // "/a//./b\c" becomes "/a/b/c".
  while (i <= candidate.size()) {
    std::size_t j = candidate.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = candidate.size();
    std::string_view part = candidate.substr(i, j - i);
    if (!part.empty() && part != ".") {
      out.push_back('/');
      out.append(part);
    }
    i = j + 1;
  }
  if (out.empty()) out = "/";
  return out;
}

std::vector<std::string> asset_candidates(std::string_view decoded_path) {
  std::string path(decoded_path);
  if (path.empty()) path = "index.html";
  else if (path.front() == '/') path.erase(0, 1);
  // For "/docs" the keys are "/docs", "/docs.html", "/docs/index.html" and "/index.html". The last
  // one lets an unknown path still open the start page.
  return {normalize_asset_key("/" + path), normalize_asset_key("/" + path + ".html"),
          normalize_asset_key("/" + path + "/index.html"), normalize_asset_key("/index.html")};
}

std::string asset_content_type(std::string_view requested_path, const std::vector<unsigned char>& bytes) {
  auto ends_with = [&](std::string_view s) {
    return requested_path.size() >= s.size() && requested_path.substr(requested_path.size() - s.size()) == s;
  };
  // Tested before sniffing, because an SVG that opens with "<?xml" would otherwise be reported as
  // text/xml.
  if (ends_with(".svg")) return "image/svg+xml";
  std::string sniffed = sniff(bytes);
  if (!sniffed.empty()) return sniffed;
  std::string_view ext;
  std::size_t dot = requested_path.rfind('.');
  if (dot != std::string_view::npos) ext = requested_path.substr(dot + 1);
  struct Pair {
    std::string_view ext, type;
  };
  static constexpr std::array<Pair, 17> kTypes{{
      {"js", "text/javascript"}, {"mjs", "text/javascript"}, {"css", "text/css"}, {"less", "text/css"},
      {"sass", "text/css"}, {"styl", "text/css"}, {"csv", "text/csv"}, {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"}, {"json", "application/json"}, {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"}, {"bin", "application/octet-stream"}, {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"}, {"txt", "text/plain"}, {"", "text/html"},
  }};
  for (const auto& p : kTypes) {
    // The comparison is case-sensitive, and a recognised signature in the bytes has already won
    // over the extension.
    if (!p.ext.empty() && p.ext == ext) return std::string(p.type);
  }
  // Page paths such as "/docs" have no extension, so whatever is still unknown here counts as
  // HTML.
  return "text/html";
}

std::expected<AssetResponse, std::string> serve_asset(const AssetTable& table, std::string_view url,
                                                      std::string_view origin) {
  std::string path = asset_request_path(url, origin);
  // Without this, "/docs/" would give the candidate "/docs/.html" and miss "/docs.html".
  if (!path.empty() && path.back() == '/') path.pop_back();
  std::string decoded = percent_decode_lossy(path);
  for (const std::string& key : asset_candidates(decoded)) {
    if (auto bytes = table.get(key)) {
      AssetResponse response;
      // Must run before the body is moved out of `bytes` on the next line.
      response.content_type = asset_content_type(decoded, *bytes);
      response.body = std::move(*bytes);
      response.key = key;
      return response;
    }
  }
  std::string shown = decoded.empty() ? "index.html" : decoded.front() == '/' ? decoded.substr(1) : decoded;
  return std::unexpected("asset not found: " + shown);
}

}  // namespace nestkeep::config
