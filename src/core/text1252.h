// Windows-1252 text. The program keeps every text as Windows-1252 bytes, one byte per
// character, exactly as its files hold them; it converts to UTF-8 only where text leaves
// for the screen or a terminal, and from UTF-8 where text comes in from outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

constexpr char kDegreeSign = static_cast<char>(176);
constexpr char kHalfSign = static_cast<char>(189);
constexpr char kPlusMinusSign = static_cast<char>(177);

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same number.
std::string ToUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252 bytes. A character the code page cannot hold, or a malformed
// UTF-8 sequence, becomes '?'.
std::string FromUtf8(std::string_view utf8);

// True when `bytes` read as UTF-8 text: a byte order mark at the start, or characters
// beyond ASCII that all form well-made UTF-8 sequences. Windows-1252 text with such
// characters almost never does ("Cérès" in Windows-1252 is no UTF-8).
bool LooksLikeUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes when every character has a place in the code page; nothing
// when one has not, or when a sequence is malformed.
std::optional<std::string> FromUtf8Exactly(std::string_view utf8);

}  // namespace core
