// A small JSON writer for the commands' output: objects, arrays, texts, whole numbers and
// numbers with a fixed number of decimals (so that output is stable and easy to compare).
// Indents two blanks a level. Texts are written as given, with quotes, backslashes and
// control characters escaped; callers hand in UTF-8 (core::ToUtf8 for Windows-1252 text).
#pragma once

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The key of the next value inside an object.
  void Key(std::string_view key) {
    Separate();
    WriteText(key);
    out_ << ": ";
    keyPending_ = true;
  }

  // x with `decimals` decimals; a value that is not finite is written as null.
  void Number(double x, int decimals) {
    Separate();
    if (!std::isfinite(x)) {
      out_ << "null";
      return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string text = buf;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);  // no "-0.00"
    out_ << text;
  }
  void Integer(long long x) {
    Separate();
    out_ << x;
  }
  void Text(std::string_view text) {
    Separate();
    WriteText(text);
  }
  void Bool(bool b) {
    Separate();
    out_ << (b ? "true" : "false");
  }

  // Key and value together.
  void Field(std::string_view key, double x, int decimals) { Key(key), Number(x, decimals); }
  void Field(std::string_view key, long long x) { Key(key), Integer(x); }
  void Field(std::string_view key, int x) { Key(key), Integer(x); }
  void Field(std::string_view key, std::string_view text) { Key(key), Text(text); }
  void Field(std::string_view key, const char* text) { Key(key), Text(text); }

  // Ends the output with a line end once the outermost value is closed.
  void Finish() { out_ << "\n"; }

 private:
  void Open(char bracket) {
    Separate();
    out_ << bracket;
    first_.push_back(true);
  }
  void Close(char bracket) {
    bool empty = first_.back();
    first_.pop_back();
    if (!empty) NewLine();
    out_ << bracket;
  }
  // Before a value: a comma after the previous element, a line end and the indent; after
  // a key the value follows on the same line.
  void Separate() {
    if (keyPending_) {
      keyPending_ = false;
      return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_ << ",";
    first_.back() = false;
    NewLine();
  }
  void NewLine() {
    out_ << "\n";
    for (std::size_t i = 0; i < first_.size(); ++i) out_ << "  ";
  }
  void WriteText(std::string_view text) {
    out_ << '"';
    for (char c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out_ << '\\' << c;
      } else if (u < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", u);
        out_ << buf;
      } else {
        out_ << c;
      }
    }
    out_ << '"';
  }

  std::ostream& out_;
  std::vector<bool> first_;  // per open bracket: no element written yet
  bool keyPending_ = false;
};

}  // namespace cli
