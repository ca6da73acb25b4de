// Records the messages sent on the calling thread (SendMessageA and the system's own sends) with a
// thread WH_CALLWNDPROC hook, so a test can state which messages a call sent, in order.
#pragma once

#include <windows.h>

#include <vector>

namespace casement_test {

struct SentMessage {
  HWND hwnd;  // in the library's one form (CanonicalWindow)
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<SentMessage>& All() const { return messages_; }
  // The messages sent to one window, optionally only those with number msg.
  std::vector<SentMessage> To(HWND hwnd, UINT msg = 0) const;
  int Count(HWND hwnd, UINT msg) const { return static_cast<int>(To(hwnd, msg).size()); }
  void Clear() { messages_.clear(); }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

  HHOOK hook_;
  std::vector<SentMessage> messages_;
  MessageRecorder* previous_;
};

}  // namespace casement_test
