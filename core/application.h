// TApplication: the process's message loop, single-message processing, process end, help, the
// application window's title, the MDI client and the executable's name. The one instance is the
// global Application.
#pragma once

#include <windows.h>

#include <string>

#include "core/message.h"

namespace casement {

class TApplication {
 public:
  TApplication() = default;
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  static std::string TypeName() { return "TApplication"; }

  // --- properties ---------------------------------------------------------------------------

  // The window on whose behalf help is called and whose text is the title. No library operation
  // assigns it: the setter does nothing. While it is 0 help and title do nothing.
  HWND Handle() const { return Handle_; }
  void Handle(HWND) {}
  // The MDI client of the thread's "TMDIForm" frame (the last one found), else the stored value.
  HWND MDIClient();
  void MDIClient(HWND) {}
  std::string HelpFile() const { return HelpFile_ ? HelpFile_ : ""; }
  void HelpFile(const std::string& value);
  std::string Title();                   // GetWindowTextA of Handle
  void Title(const std::string& value);  // SetWindowTextA of Handle
  // The executable's file name without folder and extension(s): C:\dir\my.app.exe gives "my".
  std::string ExeName() const;

  HACCEL Accelerators = nullptr;  // translated by Run; no library operation assigns it

  // --- operations ---------------------------------------------------------------------------

  void Help(UINT command, ULONG_PTR data);  // WinHelpA(Handle, HelpFile, command, data)
  void HelpContext(ULONG_PTR context);      // WinHelpA(..., HELP_CONTEXT, context)
  // Jumps to a topic with the JumpID("","topic") macro, falling back to the contents. A topic
  // holding a double quotation mark, a parenthesis, a semicolon, a backslash or a control
  // character could end the macro's string and add macro commands of its own: such a topic is
  // refused (returns false, no WinHelpA call).
  bool HelpJump(const std::string& topic);
  // Handles at most one pending message (dialog navigation for dialog boxes, translation,
  // dispatch): no accelerators, no LastMessage, no OnMessage. A WM_QUIT
  // for a WS_EX_APPWINDOW window ends the process with exit code -1; any other WM_QUIT is dropped.
  void ProcessMessages();
  // GetMessageA / TranslateMDISysAccel / TranslateAcceleratorA / IsDialogMessageA (for the
  // messages of dialog boxes) / TranslateMessage / DispatchMessageA until WM_QUIT (or an error);
  // LastMessage.Result then holds the exit code.
  void Run();
  // PostQuitMessage(0), then ends the process with exit code 0 (static finalisation runs).
  [[noreturn]] void Terminate();

  // --- event slots --------------------------------------------------------------------------

  void (*OnMessage)(TMessage* message) = nullptr;  // after each message Run dispatched

 private:
  char* HelpFile_ = nullptr;
  HWND Handle_ = nullptr;
  HWND MDIClient_ = nullptr;
};

extern TApplication Application;
// Refilled by Run after every dispatched message.
extern TMessage LastMessage;

// Dialog-box navigation for one message of a loop (Run, ProcessMessages, modal loops): the
// keyboard handling of forms (detail::FormDialogKeys) for key messages, and IsDialogMessageA for
// the messages of a dialog box ("#32770" top-level window) only; true when it took the message.
bool HandledAsDialogMessage(MSG& msg);

namespace detail {
// Set by the forms when their window class is registered: Tab, arrows, Enter, Esc and mnemonics
// for a key message whose window lies on a form; true when the key was used.
extern bool (*FormDialogKeys)(MSG& msg);
}  // namespace detail

}  // namespace casement
