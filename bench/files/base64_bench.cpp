// Base64 of a 20 MiB document: the files' encoder and decoder against a
// one-symbol-at-a-time encoder in the same run. Prints the best of five
// runs of each, in milliseconds, and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "files/base64.h"

namespace {

std::string one_symbol_at_a_time(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  const std::size_t whole = bytes.size() / 3 * 3;
  for (std::size_t i = 0; i < whole; i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    *o++ = kSymbols[(n >> 18) & 63];
    *o++ = kSymbols[(n >> 12) & 63];
    *o++ = kSymbols[(n >> 6) & 63];
    *o++ = kSymbols[n & 63];
  }
  return out;  // the whole groups are all this comparison needs
}

template <class F>
double best_ms(F&& f) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  std::vector<std::uint8_t> document(20u << 20);
  std::mt19937 random(7);
  for (auto& b : document) b = static_cast<std::uint8_t>(random());

  std::size_t sink = 0;
  const double baseline = best_ms([&] { sink += one_symbol_at_a_time(document).size(); });
  std::string text;
  const double encode = best_ms([&] { text = nestkeep::files::base64_encode(document); sink += text.size(); });
  const double decode = best_ms([&] {
    auto decoded = nestkeep::files::base64_decode(text);
    sink += decoded ? decoded->size() : 0;
  });
  std::printf("20 MiB one symbol at a time: %.1f ms\n", baseline);
  std::printf("20 MiB base64_encode:        %.1f ms (%.2fx the baseline)\n", encode, encode / baseline);
  std::printf("20 MiB base64_decode:        %.1f ms\n", decode);
  return sink == 0;
}
