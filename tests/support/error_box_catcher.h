// Catches the library's error boxes. While a catcher lives, the test program's own import of
// user32!MessageBoxA points at a recorder that shows nothing, keeps the exact text, caption, flags
// and owner of every box, and returns the reply the test chose.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace casement_test {

struct CaughtBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT flags;
};

class ErrorBoxCatcher {
 public:
  explicit ErrorBoxCatcher(int reply = IDOK);
  ~ErrorBoxCatcher();
  ErrorBoxCatcher(const ErrorBoxCatcher&) = delete;
  ErrorBoxCatcher& operator=(const ErrorBoxCatcher&) = delete;

  const std::vector<CaughtBox>& Boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }
  void Reply(int reply) { reply_ = reply; }

 private:
  static int WINAPI Record(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);

  int reply_;
  std::vector<CaughtBox> boxes_;
  ErrorBoxCatcher* previous_;
};

// The flags every library error box carries, with and without MB_TASKMODAL.
constexpr UINT kErrorFlags = MB_TOPMOST | MB_ICONERROR;
constexpr UINT kTaskModalErrorFlags = MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR;

}  // namespace casement_test
