/*
 * Shows static text and moves the focus to another control when its accelerator key is pressed.
 * Alignment, WordWrap and ShowAccelChar live in the style bits, which ReadStyleProperties decodes
 * and ApplyStyle writes back together. FocusControl_ points to a control the label does not own,
 * so labels that name one are kept in a shared list, and DropFocusControlsOf clears the pointer
 * when that control dies. MSG_MNEMONIC leads to TakeMnemonic, which compares the key with the
 * letter found in the text.
 */
#include "controls/label.h"

#include <algorithm>
#include <vector>

#include "controls/control_messages.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

// Without SS_NOTIFY a static control sends no STN_CLICKED, and a mouse click would not reach
// OnClick.
constexpr DWORD kLabelStyle = WS_CHILD | WS_CLIPSIBLINGS | SS_NOTIFY;
// The alignments are values of one type field, not separate bits, so the whole SS_TYPEMASK is
// cleared before a new one is put in.
constexpr DWORD kShapeBits = SS_TYPEMASK | SS_ENDELLIPSIS | SS_NOPREFIX;
// Indexed by Alignment, whose order differs from the system's: 1 is SS_RIGHT (value 2) and 2 is
// SS_CENTER (value 1).
constexpr DWORD kAlignments[] = {SS_LEFT, SS_RIGHT, SS_CENTER};

// The labels whose FocusControl is set, for dropping a dying control from them.
std::vector<TLabel*> g_naming_labels;

int Flag(bool value) {
  return value ? -1 : 0;
}

// Folds ASCII letters only, whatever the locale; other bytes come back unchanged.
char Folded(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TLabel::WindowClass =
    TWindowClass::Of<TLabel>("TLabel", &ClassWndProc)
        .Superclassing("Static")
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies();

TLabel::TLabel() : TControl("TLabel", "Static", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  Style(kLabelStyle);
  // kLabelStyle holds no alignment, ellipsis or prefix bits; they are added here from the fields'
  // initial values.
  ApplyStyle();
  Width(65);
  Height(17);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_BTNFACE));
  TabStop(0);
}

TLabel::~TLabel() {
  // Takes the label off the shared list; otherwise DropFocusControlsOf would later read a freed
  // label.
  FocusControl(nullptr);
}

// --- properties ------------------------------------------------------------------------------

void TLabel::ReadStyleProperties() {
  const DWORD style = Style();
  const DWORD type = style & SS_TYPEMASK;
  // A type other than right or centre reads as 0, so Alignment_ stays a valid index into
  // kAlignments.
  Alignment_ = type == SS_RIGHT ? 1 : type == SS_CENTER ? 2 : 0;
  // Both remaining bits are negative: SS_ENDELLIPSIS means no wrapping and SS_NOPREFIX means no
  // accelerator, so a clear bit gives -1.
  WordWrap_ = Flag(!(style & SS_ENDELLIPSIS));
  ShowAccelChar_ = Flag(!(style & SS_NOPREFIX));
}

void TLabel::ApplyStyle() {
  DWORD bits = kAlignments[Alignment_];
  if (!WordWrap_) bits |= SS_ENDELLIPSIS;
  if (!ShowAccelChar_) bits |= SS_NOPREFIX;
  Style((Style() & ~kShapeBits) | bits);
}

int TLabel::Alignment() {
  if (Handle()) ReadStyleProperties();
  return Alignment_;
}

void TLabel::Alignment(int value) {
  if (value < 0 || value > 2) return;
  // ApplyStyle writes all three properties, so the other two are refreshed first; a stale field
  // would undo a style change made directly on the window.
  if (Handle()) ReadStyleProperties();
  Alignment_ = value;
  ApplyStyle();
}

int TLabel::WordWrap() {
  if (Handle()) ReadStyleProperties();
  return WordWrap_;
}

void TLabel::WordWrap(int value) {
  if (Handle()) ReadStyleProperties();
  WordWrap_ = Flag(value != 0);
  ApplyStyle();
}

int TLabel::ShowAccelChar() {
  if (Handle()) ReadStyleProperties();
  return ShowAccelChar_;
}

void TLabel::ShowAccelChar(int value) {
  if (Handle()) ReadStyleProperties();
  ShowAccelChar_ = Flag(value != 0);
  ApplyStyle();
}

void TLabel::FocusControl(TControl* value) {
  if (value == this) return;
  // The first label to name a control makes the dying controls known to the labels.
  static const bool watching = (WatchDyingControls(&DropFocusControlsOf), true);
  (void)watching;
  // A label is listed once, and just while FocusControl_ is set. Going from one control to another
  // keeps the entry and changes only the pointer.
  const auto listed = std::find(g_naming_labels.begin(), g_naming_labels.end(), this);
  if (value && listed == g_naming_labels.end()) g_naming_labels.push_back(this);
  if (!value && listed != g_naming_labels.end()) g_naming_labels.erase(listed);
  FocusControl_ = value;
}

void TLabel::DropFocusControlsOf(TControl* dying) {
  // The index advances only when nothing is erased, because erasing moves the next label into the
  // current place. The loop runs to the end since several labels may name the same control.
  for (size_t i = 0; i < g_naming_labels.size();) {
    TLabel* label = g_naming_labels[i];
    if (label->FocusControl_ == dying) {
      label->FocusControl_ = nullptr;
      g_naming_labels.erase(g_naming_labels.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

char TLabel::Mnemonic() {
  if (!ShowAccelChar()) return 0;
  const std::string text = Text();
  // Stopping one short of the end ignores a trailing '&'. In "A && &B" the pair is skipped and 'B'
  // is returned; without an accelerator the result is 0.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;  // "&&" is a plain '&'
  }
  return 0;
}

// --- operations ------------------------------------------------------------------------------

void TLabel::Click() {
  if (OnClick) OnClick(this);
}

// --- window ----------------------------------------------------------------------------------

void TLabel::AttachWindow() {
  ReadStyleProperties();
  PopupMenu.Window(Handle());
  detail::AttachFont(Font, Handle());
}

// The focus change runs the handlers of both controls, which may end this label: nothing of it
// is used after.
bool TLabel::TakeMnemonic(WPARAM key) {
  // Keys above 0x7F are refused before the cast to char, which would cut 0x153 down to 0x53, the
  // letter 'S'. The target must also have an enabled, visible window, or the key is reported as
  // not taken.
  const char mnemonic = Mnemonic();
  TControl* target = FocusControl_;
  if (!mnemonic || key > 0x7F || Folded(static_cast<char>(key)) != Folded(mnemonic) || !target ||
      !target->Handle() || !IsWindowEnabled(target->Handle()) || !IsWindowVisible(target->Handle()))
    return false;
  target->SetFocus();
  return true;
}

void TLabel::RegisterWindowClass() {
  WindowClass.Register("TLabel");
}

LRESULT CALLBACK TLabel::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TLabel::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TLabel::HandleMessage(TLabel* label, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(label, m.Wnd);
      DefaultHandler(m);
      break;
    case WM_DESTROY:
      // An object owned by its window is freed here, so label is not used afterwards.
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      label->Font.ParentWindow(label->Handle());
      m.Result = 0;
      break;
    case MSG_COMMAND:
      // The handler may free the label or destroy its window; only the message is used after.
      if (m.WParam == STN_CLICKED) label->Click();
      if (IsWindow(m.Wnd)) DefaultHandler(m);
      break;
    case MSG_CTLCOLOR:
      detail::AnswerControlColor(*label, label->Font.Color(), m);
      break;
    case MSG_MNEMONIC:
      // The answer tells the sender whether this label took the key; it is computed before
      // m.Result is written, and the label is not touched again.
      m.Result = label->TakeMnemonic(m.WParam) ? 1 : 0;
      break;
    case WM_CONTEXTMENU:
      if (!detail::HandleControlContextMenu(*label, label->PopupMenu, m)) DefaultHandler(m);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(label->PopupMenu, m);
      break;
    default:
      DefaultHandler(m);
  }
}

}  // namespace casement
