// Message boxes and the busy pointer over Qt. Every message box carries the program's
// caption "Starwick" and no icon; texts are Windows-1252.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
 public:
  static constexpr const char* kCaption = "Starwick";

  // Message boxes stand over `parent` (may be null).
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  ~QtDialogs() override;

  void Message(const std::string& text) override;
  Choice AskOkCancel(const std::string& text) override;
  // The busy pointer is a state: on, or off, however often it is set.
  void SetBusy(bool busy) override;

  void SetParent(QWidget* parent) { parent_ = parent; }
  bool Busy() const { return busy_; }

 private:
  QPointer<QWidget> parent_;
  bool busy_ = false;
};

}  // namespace platform
