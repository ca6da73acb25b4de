/*
 * Pumps the thread's messages, either in a loop until quit or one at a time, and wraps help calls,
 * message boxes, the window title and the executable's name around one global object. In the loop
 * a message passes through the accelerator and dialog-key stages first, and only one that none of
 * them takes is dispatched, recorded in LastMessage and reported to OnMessage. Two function
 * pointers, null until other code fills them, let forms join in without this code depending on
 * them.
 */
#include "core/application.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/control.h"
#include "core/file_name.h"
#include "core/window_class.h"

namespace casement {

TApplication Application;
TMessage LastMessage{};
HACCEL (*ShortCutTableOf)(HWND window) = nullptr;

namespace detail {
bool (*FormDialogKeys)(MSG& msg) = nullptr;
}  // namespace detail

namespace {

BOOL CALLBACK FindMdiFrame(HWND window, LPARAM found) {
  TControl* control = ControlFromHandle(window);
  if (control && control->ClassName() == "TMDIForm")
    *reinterpret_cast<HWND*>(found) = CanonicalWindow(GetWindow(window, GW_CHILD));
  // TRUE keeps the enumeration going, so a later matching frame overwrites an earlier one; with no
  // match the caller's stored handle stays as it was.
  return TRUE;
}

// Characters that could end the topic's string inside a WinHelp macro or start a new command.
bool IsSafeHelpTopic(const std::string& topic) {
  // The unsigned type matters: as signed char, bytes from 0x80 up would be negative and fail the
  // control character test.
  for (unsigned char c : topic)
    if (c < 0x20 || c == 0x7F || std::strchr("\"'`()\\;", c)) return false;
  return true;
}

}  // namespace

// Keyboard navigation for dialog boxes. IsDialogMessageA translates and dispatches every message
// of the window it is given, whatever the message, so it is given only the messages of a dialog
// box ("#32770" top-level window); the messages of every other window are dispatched by the loop
// itself, which is what lets Run report them through LastMessage and OnMessage.
bool HandledAsDialogMessage(MSG& msg) {
  // Form navigation sees key messages before the dialog box test, since a form's top-level window
  // need not have the dialog class.
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && detail::FormDialogKeys &&
      detail::FormDialogKeys(msg))
    return true;
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  char name[16] = {};
  // A class name longer than 15 characters arrives cut short, which still cannot equal "#32770".
  if (!root || !GetClassNameA(root, name, sizeof(name)) || std::strcmp(name, "#32770") != 0)
    return false;
  return IsDialogMessageA(root, &msg) != 0;
}

bool TranslateShortCut(MSG& msg) {
  if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || !ShortCutTableOf) return false;
  HWND active = GetActiveWindow();
  HACCEL table = active ? ShortCutTableOf(active) : nullptr;
  // The command goes to the active window, even when the key message was meant for one of its
  // child controls.
  return table && TranslateAcceleratorA(active, table, &msg);
}

TApplication::~TApplication() {
  delete[] HelpFile_;
}

HWND TApplication::MDIClient() {
  // The callback writes straight into MDIClient_, the same member Run hands to
  // TranslateMDISysAccel, so Run sees a frame only after this getter has found it.
  EnumThreadWindows(GetCurrentThreadId(), &FindMdiFrame, reinterpret_cast<LPARAM>(&MDIClient_));
  return MDIClient_;
}

void TApplication::HelpFile(const std::string& value) {
  // The copy is made before the old string is freed, so a failed allocation leaves the previous
  // help file in place.
  char* copy = new char[value.size() + 1];
  std::memcpy(copy, value.c_str(), value.size() + 1);
  delete[] HelpFile_;
  HelpFile_ = copy;
}

std::string TApplication::Title() {
  if (!Handle_) return "";
  const int n = GetWindowTextLengthA(Handle_);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  const int got = GetWindowTextA(Handle_, &text[0], n + 1);
  // The reported length can exceed the real one, so the string is cut to the count actually
  // copied, which also drops the terminator.
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void TApplication::Title(const std::string& value) {
  if (Handle_) SetWindowTextA(Handle_, value.c_str());
}

std::string TApplication::ExeName() const {
  // Module paths may be longer than MAX_PATH: grow the buffer until the name fits.
  std::vector<char> buffer(MAX_PATH);
  DWORD n = 0;
  for (;;) {
    n = GetModuleFileNameA(GetModuleHandleA(nullptr), buffer.data(),
                           static_cast<DWORD>(buffer.size()));
    // A result equal to the buffer size means the path was cut off. Sizes double from 260 (520,
    // 1040, ...) and growth ends at 133120, the first size past the limit.
    if (n < buffer.size() || buffer.size() >= 32768 * 4) break;
    buffer.resize(buffer.size() * 2);
  }
  const std::string name = FileNamePart(std::string(buffer.data(), n));
  // Cuts at the first dot; without one, find gives npos and the whole name is kept.
  return name.substr(0, name.find('.'));
}

void TApplication::Help(UINT command, ULONG_PTR data) {
  if (Handle_) WinHelpA(Handle_, HelpFile_, command, data);
}

void TApplication::HelpContext(ULONG_PTR context) {
  if (Handle_) WinHelpA(Handle_, HelpFile_, HELP_CONTEXT, context);
}

bool TApplication::HelpJump(const std::string& topic) {
  if (!IsSafeHelpTopic(topic)) return false;
  const std::string macro = "JumpID(\"\",\"" + topic + "\")";
  // The topic is checked before the window, so true means the topic was accepted, not that help
  // opened.
  if (!Handle_) return true;
  if (!WinHelpA(Handle_, HelpFile_, HELP_COMMAND, reinterpret_cast<ULONG_PTR>(macro.c_str())))
    WinHelpA(Handle_, HelpFile_, HELP_CONTENTS, 0);
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg{};
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
  if (HandledAsDialogMessage(msg)) return;
  if (msg.message == WM_QUIT) {
    if (GetWindowLongA(msg.hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW) std::exit(-1);
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void TApplication::Run() {
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    const int mdi = TranslateMDISysAccel(MDIClient_, &msg);
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    const int accel = TranslateAcceleratorA(root, Accelerators, &msg);
    if (mdi || accel) continue;
    // Menu shortcuts come before dialog navigation, so a key that serves as both runs the menu
    // command.
    if (TranslateShortCut(msg)) continue;
    if (HandledAsDialogMessage(msg)) continue;
    TranslateMessage(&msg);
    const LRESULT result = DispatchMessageA(&msg);
    // The control is looked up after the dispatch, when a handler may already have destroyed the
    // window.
    LastMessage = TMessage{msg.hwnd,   msg.message, msg.wParam,
                           msg.lParam, result,      ControlFromHandle(msg.hwnd)};
    if (OnMessage) OnMessage(&LastMessage);
  }
  LastMessage.Result = static_cast<LRESULT>(msg.wParam);
}

int MessageDlg(const std::string& text, const std::string& caption, UINT buttons, UINT icon) {
  HWND owner = GetActiveWindow();
  std::string title = caption;
  if (title.empty()) title = Application.Title();
  if (title.empty()) title = Application.ExeName();
  // Masking keeps each argument to its own bits: MB_YESNO | MB_DEFBUTTON2 (0x104) with
  // MB_ICONWARNING (0x30) gives 0x134 with an owner, 0x2134 without.
  const UINT flags = (buttons & (MB_TYPEMASK | MB_DEFMASK)) | (icon & MB_ICONMASK) |
                     (owner ? MB_APPLMODAL : MB_TASKMODAL);
  return MessageBoxA(owner, text.c_str(), title.c_str(), flags);
}

void ShowMessage(const std::string& text) {
  MessageDlg(text, "", MB_OK, 0);
}

void TApplication::Terminate() {
  PostQuitMessage(0);
  // Exit runs static destructors but does not unwind the stack, so local objects of the callers
  // are not destroyed.
  std::exit(0);
}

}  // namespace casement
