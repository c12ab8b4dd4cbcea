// Reading and writing the program's text files.
//
// Every text file of the program is a sequence of items or lines. The delimited-item
// reader takes one item at a time: leading blanks are skipped, an item ends at a comma or
// a line end, and an item that begins with a double quote runs to its closing quote. The
// whole-line reader takes lines as they stand. The writer puts each value on its own line,
// as it stands, ended by CR LF. Line ends read are CR LF, LF or a lone CR.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class ItemReader {
 public:
  explicit ItemReader(std::string content) : text_(std::move(content)) {}

  // True when no item is left (only an empty remainder).
  bool AtEnd() const { return pos_ >= text_.size(); }

  // The next item; an empty text at the end of the input.
  std::string Next();

  // The rest of the current line as it stands, commas included, and past its line end:
  // after an item that ended a line, the whole next line. Empty at the end of the input.
  std::string NextLine();

  // Number of line ends passed so far: the 0-based line of the next item.
  int Line() const { return line_; }

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();

  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

// The lines of a text; a final line end does not start another line.
std::vector<std::string> SplitLines(std::string_view content);

// The data lines of a published table's text: its note lines ("#") and its line of column
// names are passed over. Each comes with its line number (from 1) for messages.
std::vector<std::pair<int, std::string>> DataLines(std::string_view content);

// The fields of a line of a comma-separated table, as they stand (no quoting).
std::vector<std::string> SplitFields(std::string_view line, char separator = ',');

// Each value on its own line, ended by CR LF.
std::string JoinLinesCrlf(const std::vector<std::string>& lines);

}  // namespace core
