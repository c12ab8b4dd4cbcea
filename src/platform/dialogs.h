// Message boxes and the busy pointer. Texts are Windows-1252.
#pragma once

#include <string>

namespace platform {

enum class Choice { Ok, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void Message(const std::string& text) = 0;                // OK only
  virtual Choice AskOkCancel(const std::string& text) = 0;          // OK and Cancel
  virtual void SetBusy(bool busy) = 0;                              // the busy pointer
};

}  // namespace platform
