// TForm: the dialog keys (Tab order, group arrows, the default and cancel buttons, mnemonics) and
// the starting focus. The library's message loops hand every key message of a window on a form to
// DialogKeys before TranslateMessage (core/application.h).
#include <algorithm>
#include <string>
#include <vector>

#include "controls/button.h"
#include "core/application.h"
#include "core/control_watch.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "forms/form_internal.h"

namespace casement {

namespace {

using Windows = std::vector<HWND>;

// Containers nest rarely; the limit only guards against a window tree that loops.
constexpr int kMaxDepth = 32;

bool KeyHeld(int key) {
  return GetKeyState(key) < 0;
}

LONG StyleOf(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

bool CanTakeFocus(HWND window) {
  return IsWindowVisible(window) && IsWindowEnabled(window);
}

bool IsTabStop(HWND window) {
  return CanTakeFocus(window) && (StyleOf(window) & WS_TABSTOP);
}

bool Contains(const Windows& windows, HWND window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The windows below parent in tab order: its child windows in z-order, where the library controls
// listed in the parent object's Controls take the places of the listed windows in Controls order
// (their TabOrder); an enabled, visible container (WS_EX_CONTROLPARENT) stands for its own
// children.
void CollectTabSequence(HWND parent, Windows& out, int depth) {
  Windows children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(CanonicalWindow(child));
  if (TControl* owner = ControlFromHandle(parent)) {
    Windows listed;
    for (int i = 0; i < owner->ControlCount(); ++i) {
      TControl* control = owner->Controls(i);
      if (control && control->Handle() && Contains(children, control->Handle()) &&
          !Contains(listed, control->Handle()))
        listed.push_back(control->Handle());
    }
    size_t next = 0;
    for (HWND& child : children)
      if (Contains(listed, child)) child = listed[next++];
  }
  for (HWND child : children) {
    if (depth < kMaxDepth && (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) &&
        CanTakeFocus(child))
      CollectTabSequence(child, out, depth + 1);
    else
      out.push_back(child);
  }
}

Windows TabSequence(HWND form) {
  Windows sequence;
  CollectTabSequence(form, sequence, 0);
  return sequence;
}

// The place of window in the sequence, or of the nearest of its ancestors that is there; -1.
int IndexIn(const Windows& sequence, HWND window, HWND form) {
  for (HWND w = window ? CanonicalWindow(window) : nullptr; w && w != form;
       w = CanonicalWindow(GetParent(w))) {
    auto found = std::find(sequence.begin(), sequence.end(), w);
    if (found != sequence.end()) return static_cast<int>(found - sequence.begin());
  }
  return -1;
}

// The first window after (back: before) index, wrapping around, for which take holds; index -1
// starts at the beginning (the end). The window at index itself comes last.
template <class Take>
HWND Step(const Windows& sequence, int index, bool back, Take take) {
  const int n = static_cast<int>(sequence.size());
  for (int k = 1; k <= n; ++k) {
    const int i = index < 0 ? (back ? n - k : k - 1) : ((index + (back ? -k : k)) % n + n) % n;
    if (take(sequence[static_cast<size_t>(i)])) return sequence[static_cast<size_t>(i)];
  }
  return nullptr;
}

LRESULT DialogCode(HWND window) {
  return SendMessageA(window, WM_GETDLGCODE, 0, 0);
}

// The mnemonic of a caption in lower case: the character after a single '&' ("&&" is a plain
// ampersand); 0 when it has none.
unsigned MnemonicOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<unsigned char>(caption[i + 1]);
  }
  return 0;
}

unsigned Lower(unsigned character) {
  return LOWORD(reinterpret_cast<UINT_PTR>(
      CharLowerA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(character & 0xFF)))));
}

std::string WindowText(HWND window) {
  const int n = GetWindowTextLengthA(window);
  if (n <= 0) return "";
  std::string text(static_cast<size_t>(n) + 1, '\0');
  const int got = GetWindowTextA(window, &text[0], n + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

bool IsStaticClass(HWND window) {
  char name[16] = {};
  return GetClassNameA(window, name, sizeof(name)) && _stricmp(name, "Static") == 0;
}

// A click as a system dialog makes it for Enter and mnemonics: BN_CLICKED to the button's parent,
// without moving the focus.
void ClickButton(HWND button) {
  SendMessageA(GetParent(button), WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

bool AnyDescendant(const TControl* parent, const TControl* wanted, int depth) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* child = parent->Controls(i);
    if (!child) continue;
    if (child == wanted || (depth < kMaxDepth && AnyDescendant(child, wanted, depth + 1)))
      return true;
  }
  return false;
}

}  // namespace

void TForm::ActiveControl(TControl* value) {
  Chosen_ = value;
  TControl::ActiveControl(value);
}

TControl* TForm::ChosenActiveControl() {
  if (Chosen_ && !AnyDescendant(this, Chosen_, 0)) Chosen_ = nullptr;
  return Chosen_;
}

// --- focus -----------------------------------------------------------------------------------

HWND TForm::NextTabStop(HWND from, bool back) {
  if (!Handle()) return nullptr;
  const Windows sequence = TabSequence(Handle());
  return Step(sequence, IndexIn(sequence, from, Handle()), back, IsTabStop);
}

HWND TForm::TabOrigin() const {
  HWND focus = CanonicalWindow(GetFocus());
  if (focus && Handle() && IsChild(Handle(), focus) && !ControlFromHandle(focus)) return focus;
  return ActiveControl() ? ActiveControl()->Handle() : nullptr;
}

void TForm::FocusWindow(HWND window) {
  TControlWatch watch(this);
  ::SetFocus(window);
  if (!watch.Alive() || !SameUserHandle(GetFocus(), window)) return;
  if (DialogCode(window) & DLGC_HASSETSEL) SendMessageA(window, EM_SETSEL, 0, -1);
  if (watch.Alive()) FollowFocus(ControlFromHandle(window));
}

void TForm::FocusStart() {
  if (!Handle()) return;
  TControl* active = ActiveControl();
  HWND start = active ? active->Handle() : nullptr;
  if (!start || !IsChild(Handle(), start) || !CanTakeFocus(start))
    start = NextTabStop(nullptr, false);
  if (start) FocusWindow(start);
}

void TForm::DefaultButtonId(TMessage& m) {
  if (HWND button = TButton::FindRoleButton(this, kDefaultRole))
    m.Result = MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
  else
    DefaultHandler(m);
}

// --- the dialog keys -------------------------------------------------------------------------

bool TForm::DialogKeys(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
    return false;
  if (!msg.hwnd) return false;
  HWND root = CanonicalWindow(GetAncestor(msg.hwnd, GA_ROOT));
  char name[64] = {};
  if (!root || !WindowClass.RegisteredName || !GetClassNameA(root, name, sizeof(name)) ||
      _stricmp(name, WindowClass.RegisteredName) != 0)
    return false;
  // The form class binds only forms to its windows.
  auto* form = static_cast<TForm*>(ControlFromHandle(root));
  if (!form || form->DesignMode()) return false;
  return form->HandleDialogKey(msg);
}

// Every step may run handlers that free the form or the focused control: after each, the watch
// decides, and a freed form has used the key.
bool TForm::HandleDialogKey(MSG& msg) {
  const HWND focus = CanonicalWindow(msg.hwnd);
  const bool self = focus == Handle();
  TControlWatch watch(this);
  const LRESULT code =
      self ? 0 : SendMessageA(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (!watch.Alive()) return true;
  switch (msg.message) {
    case WM_KEYDOWN:
      return DialogKeyDown(self ? nullptr : focus, msg.wParam, code);
    case WM_CHAR:
      if (self || (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))) return false;
      return ActivateMnemonic(focus, msg.wParam);
    default:  // WM_SYSCHAR
      return ActivateMnemonic(self ? nullptr : focus, msg.wParam);
  }
}

bool TForm::DialogKeyDown(HWND focus, WPARAM key, LRESULT code) {
  if (code & DLGC_WANTMESSAGE) return false;
  switch (key) {
    case VK_TAB: {
      if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU) || (code & DLGC_WANTTAB)) return false;
      if (HWND next = NextTabStop(focus, KeyHeld(VK_SHIFT))) FocusWindow(next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (!focus || (code & DLGC_WANTARROWS)) return false;
      return MoveInGroup(focus, key == VK_LEFT || key == VK_UP);
    case VK_RETURN:
      return PressDefault(focus, code);
    case VK_ESCAPE:
      return PressCancel();
  }
  return false;
}

bool TForm::MoveInGroup(HWND focus, bool back) {
  const Windows sequence = TabSequence(Handle());
  const int index = IndexIn(sequence, focus, Handle());
  if (index < 0) return false;
  int first = index;
  while (first > 0 && !(StyleOf(sequence[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  size_t last = static_cast<size_t>(index) + 1;
  while (last < sequence.size() && !(StyleOf(sequence[last]) & WS_GROUP)) ++last;
  const Windows group(sequence.begin() + first, sequence.begin() + static_cast<long>(last));
  HWND next = Step(group, index - first, back, CanTakeFocus);
  if (!next || next == sequence[static_cast<size_t>(index)]) return true;
  TControlWatch watch(this);
  FocusWindow(next);
  if (!watch.Alive()) return true;
  if ((DialogCode(next) & DLGC_RADIOBUTTON) &&
      (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
      SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
    SendMessageA(next, BM_CLICK, 0, 0);
  return true;
}

bool TForm::PressDefault(HWND focus, LRESULT code) {
  HWND button = nullptr;
  if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus))
    button = focus;
  else
    button = TButton::FindRoleButton(this, kDefaultRole);
  if (!button) return false;
  ClickButton(button);
  return true;
}

// The modal result is set before WM_CLOSE, so that an OnClose that keeps the form open still
// sees it.
bool TForm::PressCancel() {
  if (HWND button = TButton::FindRoleButton(this, kCancelRole)) {
    ClickButton(button);
    return true;
  }
  if (!Modal_) return false;
  ModalResult_ = 2;
  SendMessageA(Handle(), WM_CLOSE, 0, 0);
  return true;
}

bool TForm::ActivateMnemonic(HWND focus, WPARAM character) {
  if ((character & 0xFF) <= ' ') return false;
  const unsigned wanted = Lower(static_cast<unsigned>(character));
  const Windows sequence = TabSequence(Handle());
  const int index = IndexIn(sequence, focus, Handle());
  HWND hit = Step(sequence, index, false, [&](HWND window) {
    if (!CanTakeFocus(window)) return false;
    const LRESULT code = DialogCode(window);
    if (!(code & (DLGC_BUTTON | DLGC_STATIC))) return false;
    if ((code & DLGC_STATIC) && IsStaticClass(window) && (StyleOf(window) & SS_NOPREFIX))
      return false;
    const unsigned mnemonic = MnemonicOf(WindowText(window));
    return mnemonic && Lower(mnemonic) == wanted;
  });
  if (!hit) return false;
  const LRESULT code = DialogCode(hit);
  if (code & DLGC_STATIC) {
    if (HWND next = Step(sequence, IndexIn(sequence, hit, Handle()), false, IsTabStop))
      FocusWindow(next);
  } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    ClickButton(hit);
  } else {
    TControlWatch watch(this);
    FocusWindow(hit);
    if (watch.Alive() && IsWindow(hit)) SendMessageA(hit, BM_CLICK, 0, 0);
  }
  return true;
}

}  // namespace casement
