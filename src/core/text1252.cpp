/*
 * Converts Windows-1252 bytes to UTF-8 and back through one table for bytes 0x80..0x9F, every
 * other byte standing for the code point of its own value. DecodeAt is the single UTF-8 decoder:
 * FromUtf8 turns its failures into '?', FromUtf8Exactly into no result, and LooksLikeUtf8 into
 * false.
 */
#include "core/text1252.h"

#include <array>
#include <cstdint>
#include <utility>

namespace core {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes suffice, because every code point here comes from a byte or the table and lies below
// 0x10000; 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Searching ToUtf8's table sends each listed code point back to its byte; anything else above 0x7F
// and outside 0xA0..0xFF gives '?'.
char ToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == cp) return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

std::string ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 8);
  for (char ch : cp1252) {
    auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

namespace {

// The character of the UTF-8 sequence at `i` and its length in bytes; a length of 0 for a
// malformed sequence (a stray continuation byte, a sequence cut short, an overlong form).
std::pair<char32_t, int> DecodeAt(std::string_view utf8, std::size_t i) {
  auto b = static_cast<unsigned char>(utf8[i]);
  // The lead byte fixes the count of continuation bytes; a continuation byte (10xxxxxx), or a byte
  // of 0xF8 and above, cannot start a sequence and gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  // For a multi-byte sequence, the last continuation byte at i + extra must lie inside the text,
  // so a lone C3 as the final byte fails here.
  if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) return {0, 0};
  char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(utf8[i + k]);
    if ((c & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF) return {0, 0};
  return {cp, extra + 1};
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto [cp, length] = DecodeAt(utf8, i);
    out += length == 0 ? '?' : ToByte(cp);
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::optional<std::string> FromUtf8Exactly(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto [cp, length] = DecodeAt(utf8, i);
    if (length == 0) return std::nullopt;
    const char byte = ToByte(cp);
    // Checking cp keeps a typed '?' apart from the '?' that ToByte uses for failure.
    if (byte == '?' && cp != '?') return std::nullopt;
    out += byte;
    i += length;
  }
  return out;
}

bool LooksLikeUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  bool beyondAscii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    auto [cp, length] = DecodeAt(bytes, i);
    if (length == 0) return false;
    beyondAscii = beyondAscii || length > 1;
    i += length;
  }
  return beyondAscii;
}

}  // namespace core
