// Message boxes without a screen: every message and question is recorded in order, and
// the OK/Cancel questions are answered from a queue (OK once the queue is empty). Used by
// the tests and by the headless front end, which prints what was recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

class ScriptedDialogs : public Dialogs {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  Choice AskOkCancel(const std::string& text) override {
    messages.push_back(text);
    if (answers.empty()) return Choice::Ok;
    Choice c = answers.front();
    answers.pop_front();
    return c;
  }
  void SetBusy(bool on) override {
    busy = on;
    if (on) ++busyCount;
  }

  std::vector<std::string> messages;  // messages and questions, in the order shown
  std::deque<Choice> answers;         // answers to the next questions
  bool busy = false;                  // the busy pointer is showing
  int busyCount = 0;                  // times the busy pointer was shown
};

}  // namespace platform
