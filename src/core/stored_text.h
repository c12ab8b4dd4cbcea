// Keeping typed text from breaking the program's item files.
//
// The item reader ends an item at a comma or a line end and runs a quoted item to its
// closing quote, so a stored value may hold no comma, no line end, and may not begin
// with a double quote. The program's rule for commas is to take each one out and add one
// blank at the end for it, so the text keeps its length (site names are treated so).
#pragma once

#include <string>
#include <string_view>

namespace core {

// Every comma taken out, one blank appended for each.
std::string RemoveCommas(std::string_view text);

// A text as it may be stored, so that it reads back as written: commas removed as above,
// CR and LF made blanks, leading blanks and tabs dropped (the reader skips them), and a
// double quote that would open a quoted item made an apostrophe. Texts that need none of
// this come back unchanged.
std::string StoredItem(std::string_view text);

}  // namespace core
