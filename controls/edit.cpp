/*
 * Keeps a mirror of an edit control's state in an object, so that properties can be set and read
 * whether or not a window exists. Setters store a value and pass it to a live window, and getters
 * such as SelStart refresh the stored value from that window first. A linked window gets the
 * mirror in SendMirror, one made at run time gets its share in HandleCreate, and both are reached
 * from HandleMessage. Changes of shape go through ApplyShape, which must refresh the mirror before
 * it replaces the window.
 */
#include "controls/edit.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/control_messages.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/wide_text.h"
#include "core/window_class.h"

namespace casement {

namespace {

// ES_AUTOHSCROLL is also what ShapeStyle gives a one-line edit, so setting WordWrap or ScrollBars
// on a new object changes no style bit.
constexpr DWORD kEditStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL;
// The bits Multiline, WordWrap and ScrollBars decide.
constexpr DWORD kShapeBits =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL;

// Truth is stored as -1. A masked style converts to bool first, so ES_READONLY (0x0800) gives -1
// and not 0x0800.
int Flag(bool value) {
  return value ? -1 : 0;
}

DWORD WithBit(DWORD style, DWORD bit, bool set) {
  return set ? (style | bit) : (style & ~bit);
}

// WideCharToMultiByte(CP_ACP): back from the control's UTF-16 to the library's texts.
std::string NarrowText(const std::wstring& text) {
  // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered before the
  // call.
  if (text.empty()) return std::string();
  // This first call only measures. With an explicit length the count has no terminator, and a
  // failure gives 0, which ends in an empty string.
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                        nullptr);
  return out;
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TEdit::WindowClass = TWindowClass::Of<TEdit>("TEdit", &ClassWndProc)
                                                         .Superclassing("Edit")
                                                         .ReportingUnlinked(kErrorBoxFlags, false)
                                                         .PassingDesignReplies()
                                                         .WithoutLinkedMessage();

TEdit::TEdit() : TControl("TEdit", "Edit", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(WS_EX_CLIENTEDGE);
  Style(kEditStyle);
  Width(121);
  Height(21);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_WINDOW));
  // Taken from the style set above, so that the property and WS_TABSTOP start out in agreement.
  TabStop((Style() & WS_TABSTOP) ? -1 : 0);
}

LRESULT TEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return SendMessageA(Handle(), message, wParam, lParam);
}

// --- properties ------------------------------------------------------------------------------

void TEdit::MaxLength(int value) {
  // Zero passes as "no limit"; a negative number would turn into a huge limit in the cast to
  // WPARAM.
  if (value < 0) return;
  MaxLength_ = value;
  if (Handle()) Send(EM_SETLIMITTEXT, static_cast<WPARAM>(value), 0);
}

int TEdit::ReadOnly() {
  if (Handle()) ReadOnly_ = Flag(Style() & ES_READONLY);
  return ReadOnly_;
}

void TEdit::ReadOnly(int value) {
  ReadOnly_ = Flag(value != 0);
  if (Handle()) {
    // A live edit changes this state by message only. Without a window the bit goes into the style
    // that the later window is created with.
    Send(EM_SETREADONLY, value != 0, 0);
    Style();  // the mirror takes the bit the control set
  } else {
    Style(WithBit(Style(), ES_READONLY, value != 0));
  }
}

char TEdit::PasswordChar() {
  if (Handle()) PasswordChar_ = static_cast<char>(Send(EM_GETPASSWORDCHAR, 0, 0));
  return PasswordChar_;
}

void TEdit::PasswordChar(char value) {
  PasswordChar_ = value;
  if (Handle()) {
    // The cast stops sign extension: where char is signed, 0xB7 is -73 and would otherwise reach
    // the control as a huge WPARAM.
    Send(EM_SETPASSWORDCHAR, static_cast<unsigned char>(value), 0);
    Style();  // the control sets or clears ES_PASSWORD
  } else {
    Style(WithBit(Style(), ES_PASSWORD, value != 0));
  }
}

int TEdit::Multiline() {
  if (Handle()) ReadStyleProperties();
  return Multiline_;
}

void TEdit::Multiline(int value) {
  // The field is stored first because ApplyShape works out the wanted style from the fields.
  Multiline_ = Flag(value != 0);
  ApplyShape();
}

int TEdit::WordWrap() {
  if (Handle()) ReadStyleProperties();
  return WordWrap_;
}

void TEdit::WordWrap(int value) {
  // While the edit has one line this is only remembered: ShapeStyle ignores it, ApplyShape finds
  // no difference, and ReadStyleProperties leaves it alone.
  WordWrap_ = Flag(value != 0);
  ApplyShape();
}

int TEdit::ScrollBars() {
  if (Handle()) ReadStyleProperties();
  return ScrollBars_;
}

void TEdit::ScrollBars(int value) {
  if (value < 0 || value > 3) return;
  ScrollBars_ = value;
  ApplyShape();
}

// With WordWrap on, ScrollBars 2 gives WS_VSCROLL without ES_AUTOHSCROLL, so lines wrap;
// ScrollBars 3 adds WS_HSCROLL and with it ES_AUTOHSCROLL, so they do not.
DWORD TEdit::ShapeStyle() const {
  if (!Multiline_) return ES_AUTOHSCROLL;
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (ScrollBars_ & 1) style |= WS_HSCROLL;
  if (ScrollBars_ & 2) style |= WS_VSCROLL;
  if (!WordWrap_ || (ScrollBars_ & 1)) style |= ES_AUTOHSCROLL;
  return style;
}

// The window of the old shape gives its state to the mirror, which the new window is made from:
// the text through CreateWindowExA, the selection and the modified flag through MSG_LINKED.
void TEdit::ApplyShape() {
  // Only the shape bits are exchanged; others, such as ES_READONLY and WS_TABSTOP, carry over to
  // the new window.
  const DWORD style = (Style() & ~kShapeBits) | ShapeStyle();
  if (style == Style()) return;
  const HWND old = Handle();
  if (!old) {
    Style(style);
    return;
  }
  // These four getters are called for their side effect of refreshing the mirror, and must run
  // while the old window can still answer.
  Text();
  SelStart();
  SelLength();
  Modified();
  // Focus and sibling order are lost with the old window, so both are noted before it goes.
  const bool focused = SameUserHandle(GetFocus(), old);
  const HWND above = GetWindow(old, GW_HWNDPREV);
  Style(style);
  // Replacing the window can run handlers that free this object. The watch lives on the stack, so
  // it can be asked before a member is touched.
  TControlWatch watch(this);
  RecreateWnd();
  if (!watch.Alive() || !Handle()) return;
  // SetWindowPos puts the window directly behind the given sibling; a null one means the old
  // window was the topmost.
  SetWindowPos(Handle(), above ? above : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (focused) SetFocus();
}

// One EM_GETSEL fills both fields: ends of 3 and 7 give SelStart_ 3 and SelLength_ 4. The pointers
// matter because the message's return value has only 16 bits for each position.
int TEdit::SelStart() {
  if (Handle()) {
    DWORD start = 0, end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SelStart_ = static_cast<int>(start);
    SelLength_ = static_cast<int>(end - start);
  }
  return SelStart_;
}

void TEdit::SelStart(int value) {
  if (value < 0) return;
  SelStart_ = value;
  SelLength_ = 0;
  if (Handle()) Send(EM_SETSEL, static_cast<WPARAM>(value), value);
}

int TEdit::SelLength() {
  // Called to refresh SelLength_; the returned start is not needed.
  SelStart();
  return SelLength_;
}

void TEdit::SelLength(int value) {
  if (value < 0) return;
  // This call also overwrites SelLength_ from the window, so the new length has to be stored after
  // it.
  const int start = SelStart();
  SelLength_ = value;
  if (Handle()) Send(EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

// The cut is made in UTF-16 because the positions count its units; in UTF-8 an accented letter can
// take two bytes but counts as one unit.
std::string TEdit::SelText() {
  const std::wstring text = detail::WideText(Text());
  // SelStart refreshes SelLength_ too, so it has to run before the length is used below.
  const size_t start = static_cast<size_t>(SelStart());
  if (start >= text.size()) return std::string();
  return NarrowText(text.substr(start, static_cast<size_t>(SelLength_)));
}

void TEdit::SelText(const std::string& value) {
  if (Handle()) {
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
    return;
  }
  std::wstring text = detail::WideText(Text());
  // With no control to bound them, stored positions can lie past the text, so both are clamped.
  // For "abcdef" with start 2 and length 3, writing "XY" gives "abXYf" and the caret goes to 4; a
  // start of 10 would append.
  const size_t start = std::min(static_cast<size_t>(SelStart_), text.size());
  const size_t length = std::min(static_cast<size_t>(SelLength_), text.size() - start);
  const std::wstring inserted = detail::WideText(value);
  text.replace(start, length, inserted);
  Text(NarrowText(text));
  SelStart_ = static_cast<int>(start + inserted.size());
  SelLength_ = 0;
}

int TEdit::Modified() {
  if (Handle()) Modified_ = Flag(Send(EM_GETMODIFY, 0, 0) != 0);
  return Modified_;
}

void TEdit::Modified(int value) {
  Modified_ = Flag(value != 0);
  if (Handle()) Send(EM_SETMODIFY, value != 0, 0);
}

void TEdit::CueBanner(const std::string& value) {
  // SendMirror passes CueBanner_ itself, so this can be a self-assignment, which std::string
  // allows.
  CueBanner_ = value;
  if (!Handle()) return;
  const std::wstring wide = detail::WideText(value);
  // The message takes UTF-16 even through SendMessageA. FALSE makes the hint disappear once the
  // edit has the focus.
  Send(EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
}

// --- operations ------------------------------------------------------------------------------

void TEdit::SelectAll() {
  if (Handle()) {
    Send(EM_SETSEL, 0, -1);
    return;
  }
  SelStart_ = 0;
  // Counted in UTF-16 units to match SelLength; the byte length would be too large for non-ASCII
  // UTF-8 text.
  SelLength_ = static_cast<int>(detail::WideText(Text()).size());
}

void TEdit::Clear() {
  Text("");
}

// --- window ----------------------------------------------------------------------------------

void TEdit::ReadStyleProperties() {
  const DWORD style = Style();
  ReadOnly_ = Flag(style & ES_READONLY);
  Multiline_ = Flag(style & ES_MULTILINE);
  // A one-line style says nothing about wrapping or scroll bars, so the remembered values stay for
  // a later switch to Multiline.
  if (Multiline_) {
    ScrollBars_ = ((style & WS_HSCROLL) ? 1 : 0) | ((style & WS_VSCROLL) ? 2 : 0);
    // A horizontal scroll bar stops the wrapping whatever WordWrap says.
    if (!(style & WS_HSCROLL)) WordWrap_ = Flag(!(style & ES_AUTOHSCROLL));
  }
}

void TEdit::AttachWindow() {
  ReadStyleProperties();
  PopupMenu.Window(Handle());
  // Marks that this object's window is still being created; HandleCreate sends the font and limit
  // once the system edit has handled WM_CREATE.
  if (CreatingControl == this) {
    GiveAfterCreate_ = true;
    return;
  }
  detail::AttachFont(Font, Handle());
}

void TEdit::SendMirror() {
  Font.ParentWindow(Handle());
  Send(EM_SETLIMITTEXT, static_cast<WPARAM>(MaxLength_), 0);
  // Zero is skipped because sending it would remove a character the control already uses.
  if (PasswordChar_) Send(EM_SETPASSWORDCHAR, static_cast<unsigned char>(PasswordChar_), 0);
  if (!CueBanner_.empty()) CueBanner(CueBanner_);
  // EM_SETSEL wants an end position, not a length: start 3 and length 4 are sent as 3 and 7.
  Send(EM_SETSEL, static_cast<WPARAM>(SelStart_), SelStart_ + SelLength_);
  Send(EM_SETMODIFY, Modified_ != 0, 0);
}

// A window made at run time took its style, text and bounds into the object; the object gives
// it its font and limit once the system edit exists, and reads the password character it chose.
void TEdit::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  // A result of -1 means that creation was refused, so there is no usable edit to send anything
  // to.
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  Font.ParentWindow(Handle());
  Send(EM_SETLIMITTEXT, static_cast<WPARAM>(MaxLength_), 0);
  PasswordChar();
}

// Focus entering makes the edit its parent's active control (the form's Tab goes on from it);
// the events follow the system's own handling, which may already have run handlers of the
// parent (EN_SETFOCUS, EN_KILLFOCUS).
void TEdit::HandleFocus(TMessage& m) {
  TControlWatch watch(this);
  // Done before the system's handling, so that handlers run by EN_SETFOCUS already find this edit
  // active.
  if (m.Msg == WM_SETFOCUS && Parent()) Parent()->ActiveControl(this);
  DefaultHandler(m);
  if (!watch.Alive()) return;
  // The slots are members, so they can be read only after the watch has shown that the object
  // still exists.
  auto handler = m.Msg == WM_SETFOCUS ? OnEnter : OnExit;
  if (handler) handler(this);
}

void TEdit::RegisterWindowClass() {
  WindowClass.Register("TEdit");
}

LRESULT CALLBACK TEdit::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TEdit::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TEdit::HandleMessage(TEdit* edit, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      edit->HandleCreate(m);
      break;
    case WM_DESTROY:
      // This may free the edit, so nothing after it touches the object; WindowClass is static and
      // the message belongs to the caller.
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      edit->SendMirror();
      m.Result = 0;
      break;
    case MSG_COMMAND:
      // The handler may free the edit or destroy its window; only the message is used after.
      if (m.WParam == EN_CHANGE && edit->OnChange) edit->OnChange(edit);
      if (IsWindow(m.Wnd)) DefaultHandler(m);
      break;
    case MSG_CTLCOLOR:
      detail::AnswerControlColor(*edit, edit->Font.Color(), m);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      edit->HandleFocus(m);
      break;
    case WM_CHAR:
      // False means that the key was not a Tab for the parent, and the system edit gets it as
      // typed text.
      if (!detail::PassTabToParent(*edit, m)) DefaultHandler(m);
      break;
    case WM_CONTEXTMENU:
      if (!detail::HandleControlContextMenu(*edit, edit->PopupMenu, m)) DefaultHandler(m);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(edit->PopupMenu, m);
      break;
    default:
      DefaultHandler(m);
  }
}

}  // namespace casement
