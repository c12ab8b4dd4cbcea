/*
 * Splits the program's text files into items or lines. ItemReader keeps one position and a line
 * count over its own copy of the content. Next and NextLine advance the same position, so they can
 * be mixed, and each leaves it just past the comma or line end it consumed. SplitLines feeds
 * DataLines, and SplitFields and JoinLinesCrlf handle a line and a whole file.
 */
#include "core/textio.h"

namespace core {

bool ItemReader::AtLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

// CR LF counts as one line end, as do a lone CR and a lone LF.
void ItemReader::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
    ++line_;
  }
}

std::string ItemReader::Next() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  std::string item;
  if (pos_ >= text_.size()) return item;

  if (text_[pos_] == '"') {
    std::size_t close = text_.find('"', pos_ + 1);
    // An unclosed quote takes the rest of the text as the item.
    if (close == std::string::npos) close = text_.size();
    item = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close < text_.size() ? close + 1 : close;
    // Whatever follows the closing quote up to the delimiter is passed over.
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
  } else {
    std::size_t start = pos_;
    const char* p = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    while (p != end && *p != ',' && *p != '\r' && *p != '\n') ++p;
    pos_ = static_cast<std::size_t>(p - text_.data());
    item.assign(text_, start, pos_ - start);
  }
  // A trailing comma before a line end leaves an empty item: "a,\r\nb" yields "a", "", "b".
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else
    SkipLineEnd();
  return item;
}

std::string ItemReader::NextLine() {
  std::size_t start = pos_;
  while (pos_ < text_.size() && !AtLineEnd()) ++pos_;
  std::string line = text_.substr(start, pos_ - start);
  SkipLineEnd();
  return line;
}

std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0, i = 0;
  while (i < content.size()) {
    if (content[i] == '\r' || content[i] == '\n') {
      lines.emplace_back(content.substr(start, i - start));
      // CR LF is one line end, so "a\r\n\r\nb" gives "a", "", "b".
      if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < content.size()) lines.emplace_back(content.substr(start));
  return lines;
}

std::vector<std::pair<int, std::string>> DataLines(std::string_view content) {
  std::vector<std::pair<int, std::string>> lines;
  bool headerSeen = false;
  int number = 0;
  for (std::string& line : SplitLines(content)) {
    ++number;
    // number counts every line, skipped ones included, so it matches the file; only a '#' in the
    // first column marks a note.
    if (line.empty() || line[0] == '#') continue;
    if (!headerSeen) {  // the column names
      headerSeen = true;
      continue;
    }
    lines.emplace_back(number, std::move(line));
  }
  return lines;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = line.find(separator, start);
    // Every separator adds a field: "a,,b" gives three fields, and an empty line gives one empty
    // field.
    fields.emplace_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return fields;
    start = at + 1;
  }
}

std::string JoinLinesCrlf(const std::vector<std::string>& lines) {
  std::string out;
  std::size_t size = 0;
  for (const auto& l : lines) size += l.size() + 2;
  out.reserve(size);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace core
