/*
 * Rewrites typed text so the item reader gives it back unchanged, and removes commas without
 * changing the text's length.
 */
#include "core/stored_text.h"

#include <algorithm>

namespace core {

std::string RemoveCommas(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t removed = 0;
  for (char c : text) {
    if (c == ',')
      ++removed;
    else
      out += c;
  }
  out.append(removed, ' ');
  return out;
}

std::string StoredItem(std::string_view text) {
  std::string out = RemoveCommas(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  // All-blank text makes find_first_not_of return npos; the min then erases everything.
  out.erase(0, std::min(out.size(), out.find_first_not_of(" \t")));
  if (!out.empty() && out[0] == '"') out[0] = '\'';
  return out;
}

}  // namespace core
