/// @class casement::TApplication
/// TApplication: the process's message loop, single-message processing, process end, help, the
/// application window's title, the MDI client and the executable's name. The one instance is the
/// global Application.
/// @ingroup core
#pragma once

#include <windows.h>

#include <string>

#include "core/message.h"

namespace casement {
/// @addtogroup core
/// @{

class TApplication {
 public:
  /// No help file, no window; the process's one instance is Application.
  TApplication() = default;
  /// Frees the HelpFile copy.
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// The class name, "TApplication".
  static std::string TypeName() { return "TApplication"; }

  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The window on whose behalf help is called and whose text is the title. No library operation
  /// assigns it: the setter does nothing. While it is 0 help and title do nothing.
  HWND Handle() const { return Handle_; }
  void Handle(HWND) {}
  /// The MDI client of the thread's "TMDIForm" frame (the last one found), else the stored value.
  HWND MDIClient();
  void MDIClient(HWND) {}
  /// The help file that Help, HelpContext and HelpJump hand to WinHelpA; empty at first.
  std::string HelpFile() const { return HelpFile_ ? HelpFile_ : ""; }
  void HelpFile(const std::string& value);
  std::string Title();                   // GetWindowTextA of Handle
  void Title(const std::string& value);  // SetWindowTextA of Handle
  /// The executable's file name without folder and extension(s): `C:\dir\my.app.exe` gives "my".
  std::string ExeName() const;

  /// The application's own accelerator table, translated by Run for the top-level window of each
  /// message beside the forms' menu shortcuts; no library operation assigns it.
  HACCEL Accelerators = nullptr;

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  void Help(UINT command, ULONG_PTR data);  // WinHelpA(Handle, HelpFile, command, data)
  void HelpContext(ULONG_PTR context);      // WinHelpA(..., HELP_CONTEXT, context)
  /// Jumps to a topic with the JumpID("","topic") macro, falling back to the contents. A topic
  /// holding a double quotation mark, a parenthesis, a semicolon, a backslash or a control
  /// character could end the macro's string and add macro commands of its own: such a topic is
  /// refused (returns false, no WinHelpA call).
  bool HelpJump(const std::string& topic);
  /// Handles at most one pending message (dialog navigation for dialog boxes, translation,
  /// dispatch): no accelerators, no LastMessage, no OnMessage. A WM_QUIT
  /// for a WS_EX_APPWINDOW window ends the process with exit code -1; any other WM_QUIT is dropped.
  void ProcessMessages();
  /// GetMessageA / TranslateMDISysAccel / TranslateAcceleratorA with Accelerators (its
  /// WM_COMMAND goes to the top-level window of the message's window, which runs the menu
  /// command) / TranslateShortCut (the active form's menu shortcuts) / IsDialogMessageA (for the
  /// messages of dialog boxes) / TranslateMessage / DispatchMessageA until WM_QUIT (or an error);
  /// LastMessage.Result then holds the exit code.
  void Run();
  /// PostQuitMessage(0), then ends the process with exit code 0 (static finalisation runs).
  [[noreturn]] void Terminate();

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  void (*OnMessage)(TMessage* message) = nullptr;  // after each message Run dispatched
  /// Every error box of the library (class registration, window creation, unlinked object,
  /// invalid window handle, duplicate timer identifier, form or designer needed) comes here
  /// instead of MessageBoxA when the slot is set, with the box's text, caption and MB_* flags; the
  /// value returned stands for the button pressed (IDOK, IDCANCEL, ...), which the unlinked-object
  /// box acts on. A test program, a service or an unattended tool logs or collects the failures
  /// this way instead of blocking on a box. Null: the box is shown.
  int (*OnError)(const std::string& text, const std::string& caption, UINT flags) = nullptr;

  //@}
 private:
  char* HelpFile_ = nullptr;
  HWND Handle_ = nullptr;
  HWND MDIClient_ = nullptr;
};

/// The application object: the process's one TApplication.
extern TApplication Application;

/// The keyboard shortcuts of the active form for one message of a loop (Run and every modal loop
/// call it): a key press (WM_KEYDOWN, WM_SYSKEYDOWN) that is the shortcut of an entry of the active
/// window's menus (ShortCutTableOf of GetActiveWindow(), TranslateAcceleratorA) becomes that
/// entry's WM_COMMAND (high word 1) to that window. True when the message was taken.
bool TranslateShortCut(MSG& msg);
/// The accelerator table of a window's menu shortcuts, or null; the forms subsystem fills it in.
extern HACCEL (*ShortCutTableOf)(HWND window);

/// Message boxes owned by the thread's active window (GetActiveWindow), so they are modal to it
/// and stay on top of it; with no active window the box is task modal (every top-level window of
/// the thread is disabled while it shows). An empty caption stands for the application's title:
/// Application.Title(), or the executable's name (ExeName) while that is empty.
/// MessageBoxA(active window, text, caption, buttons | icon); buttons is one MB_OK, MB_OKCANCEL,
/// MB_YESNO, MB_YESNOCANCEL, ... with an optional MB_DEFBUTTONn, icon one MB_ICON* value (0 for
/// none); other bits are ignored. Returns the button pressed (IDOK, IDYES, IDNO, IDCANCEL, ...),
/// 0 when the box could not be shown.
int MessageDlg(const std::string& text, const std::string& caption, UINT buttons, UINT icon);
/// MessageDlg(text, "", MB_OK, 0).
void ShowMessage(const std::string& text);
/// Refilled by Run after every dispatched message.
extern TMessage LastMessage;

/// Dialog-box navigation for one message of a loop (Run, ProcessMessages, modal loops): the
/// keyboard handling of forms (detail::FormDialogKeys) for key messages, and IsDialogMessageA for
/// the messages of a dialog box ("#32770" top-level window) only; true when it took the message.
bool HandledAsDialogMessage(MSG& msg);

namespace detail {
/// Set by the forms when their window class is registered: Tab, arrows, Enter, Esc and mnemonics
/// for a key message whose window lies on a form; true when the key was used.
extern bool (*FormDialogKeys)(MSG& msg);
}  // namespace detail

/// @}
}  // namespace casement
