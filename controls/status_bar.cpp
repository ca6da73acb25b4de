/*
 * Keeps a status bar's panels, simple text and size grip in the object and mirrors them to a
 * system status bar window once there is one. Setters store the value first and then send it;
 * getters refresh the stored value from the window where the control can give it. SendProperties
 * replays the whole stored state to a new window, either from HandleCreate, after the system
 * procedure has run WM_CREATE, or on MSG_LINKED. Panel changes go through SendParts, which turns
 * stored widths into the right edges the control works with. Height changes caused by a font reach
 * the parent's layout through a posted message.
 */
#include "controls/status_bar.h"

#include <commctrl.h>

#include "controls/control_messages.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kStatusBarStyle = WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP;
constexpr int kAlignBottom = 4;

// The text of one part (SB_GETTEXTLENGTHA, SB_GETTEXTA); the low word of each is the length.
std::string PartText(HWND window, int part) {
  const int length = LOWORD(SendMessageA(window, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0));
  // One character more than the length, because SB_GETTEXTA also writes a terminating null: a text
  // of 5 needs a buffer of 6. The resize below drops it again.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = LOWORD(SendMessageA(window, SB_GETTEXTA, static_cast<WPARAM>(part),
                                      reinterpret_cast<LPARAM>(&text[0])));
  text.resize(static_cast<size_t>(got < length ? got : length));
  return text;
}

void SetPartText(HWND window, int part, const std::string& text) {
  SendMessageA(window, SB_SETTEXTA, static_cast<WPARAM>(part),
               reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TStatusBar::WindowClass =
    TWindowClass::Of<TStatusBar>("TStatusBar", &ClassWndProc)
        .Superclassing(STATUSCLASSNAMEA)
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies()
        .WithoutLinkedMessage();

TStatusBar::TStatusBar() : TControl("TStatusBar", STATUSCLASSNAMEA, "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  Style(kStatusBarStyle);
  // The style set above already has SBARS_SIZEGRIP, so this only records -1 in SizeGrip_.
  SizeGrip(-1);
  Align(kAlignBottom);
  Width(200);
  Height(19);
  Enabled(1);
  Visible(1);
}

// --- properties ------------------------------------------------------------------------------

std::string TStatusBar::SimpleText() {
  // Part 0 is read only in simple mode; otherwise it is the first panel, and the stored text is
  // the answer.
  if (Handle() && SendMessageA(Handle(), SB_ISSIMPLE, 0, 0)) SimpleText_ = PartText(Handle(), 0);
  return SimpleText_;
}

void TStatusBar::SimpleText(const std::string& value) {
  SimpleText_ = value;
  // SB_SIMPLEID addresses the simple-mode text apart from the parts, so the panels keep theirs in
  // either mode.
  if (Handle()) SetPartText(Handle(), SB_SIMPLEID, value);
}

int TStatusBar::SimplePanel() {
  if (Handle()) SimplePanel_ = SendMessageA(Handle(), SB_ISSIMPLE, 0, 0) ? -1 : 0;
  return SimplePanel_;
}

void TStatusBar::SimplePanel(int value) {
  SimplePanel_ = value ? -1 : 0;
  if (Handle()) SendMessageA(Handle(), SB_SIMPLE, value ? TRUE : FALSE, 0);
}

void TStatusBar::SizeGrip(int value) {
  SizeGrip_ = value ? -1 : 0;
  const DWORD style = Style();
  const DWORD wanted =
      value ? (style | SBARS_SIZEGRIP) : (style & ~static_cast<DWORD>(SBARS_SIZEGRIP));
  // An unchanged bit ends here, so setting the same value again does not recreate the window.
  if (wanted == style) return;
  Style(wanted);
  if (Handle()) RecreateWnd();
}

// --- panels ----------------------------------------------------------------------------------

int TStatusBar::AddPanel(const std::string& text, int width) {
  // SendParts and PanelWidth use arrays of kMaxPanels edges; a panel beyond that would be written
  // past their end.
  if (PanelCount() >= kMaxPanels) return -1;
  Panels_.push_back(Panel{text, width < 0 ? -1 : width});
  const int index = PanelCount() - 1;
  if (Handle()) {
    // The part has to exist before it can take a text, so the edges go first.
    SendParts();
    SetPartText(Handle(), index, text);
  }
  return index;
}

void TStatusBar::DeletePanel(int index) {
  if (!ValidPanel(index)) return;
  Panels_.erase(Panels_.begin() + index);
  if (!Handle()) return;
  SendParts();
  // The control keeps texts by part number, and the panels behind the deleted one moved down:
  // deleting panel 1 of 4 rewrites parts 1 and 2, while part 0 stays.
  SendPanelTexts(index);
  // The control kept the text of its first part when the last panel went.
  if (Panels_.empty()) SetPartText(Handle(), 0, "");
}

void TStatusBar::ClearPanels() {
  if (Panels_.empty()) return;
  Panels_.clear();
  if (!Handle()) return;
  SendParts();
  SetPartText(Handle(), 0, "");
}

std::string TStatusBar::PanelText(int index) {
  if (!ValidPanel(index)) return "";
  // In simple mode the control does not answer with panel texts, so the stored one is returned.
  if (Handle() && !SendMessageA(Handle(), SB_ISSIMPLE, 0, 0))
    Panels_[index].Text = PartText(Handle(), index);
  return Panels_[index].Text;
}

void TStatusBar::PanelText(int index, const std::string& value) {
  if (!ValidPanel(index)) return;
  Panels_[index].Text = value;
  if (Handle()) SetPartText(Handle(), index, value);
}

int TStatusBar::PanelWidth(int index) {
  if (!ValidPanel(index)) return -1;
  if (Handle()) {
    int edges[kMaxPanels] = {};
    const int parts = static_cast<int>(
        SendMessageA(Handle(), SB_GETPARTS, kMaxPanels, reinterpret_cast<LPARAM>(edges)));
    if (index < parts) {
      // Widths are differences between right edges: edges 100, 250, -1 give widths 100, 150, -1. A
      // panel behind an edge of -1 has no measurable left side and reads as -1 too.
      const int left = index ? edges[index - 1] : 0;
      Panels_[index].Width = edges[index] < 0 || left < 0 ? -1 : edges[index] - left;
    }
  }
  return Panels_[index].Width;
}

void TStatusBar::PanelWidth(int index, int value) {
  if (!ValidPanel(index)) return;
  Panels_[index].Width = value < 0 ? -1 : value;
  if (Handle()) SendParts();
}

// --- window ----------------------------------------------------------------------------------

void TStatusBar::SendParts() {
  // The -1 in the first element serves a bar without panels, which is sent as one part reaching to
  // the right border.
  int edges[kMaxPanels] = {-1};
  int right = 0;
  for (int i = 0; i < PanelCount(); ++i) {
    const int width = Panels_[i].Width;
    // Once a panel has width -1, every later edge is -1 as well: widths 100, 150, -1, 80 become
    // edges 100, 250, -1, -1.
    right = (right < 0 || width < 0) ? -1 : right + width;
    edges[i] = right;
  }
  const int parts = Panels_.empty() ? 1 : PanelCount();
  SendMessageA(Handle(), SB_SETPARTS, static_cast<WPARAM>(parts), reinterpret_cast<LPARAM>(edges));
}

void TStatusBar::SendPanelTexts(int first) {
  for (int i = first; i < PanelCount(); ++i) SetPartText(Handle(), i, Panels_[i].Text);
}

void TStatusBar::SendProperties() {
  // Parts come before their texts, and the mode is switched last, when both the panels and the
  // simple text are in place.
  SendParts();
  SendPanelTexts(0);
  SetPartText(Handle(), SB_SIMPLEID, SimpleText_);
  SendMessageA(Handle(), SB_SIMPLE, SimplePanel_ ? TRUE : FALSE, 0);
}

void TStatusBar::AttachWindow() {
  PopupMenu.Window(Handle());
  // While CreatingControl is this object, properties and font wait for HandleCreate; only
  // PopupMenu is attached at once.
  if (CreatingControl == this) {
    GiveAfterCreate_ = true;
    return;
  }
  detail::AttachFont(Font, Handle());
}

// A window made at run time gets its properties once the control exists, then the parent lays
// out around its height; whatever the layout's handlers do, nothing of the bar is touched after.
void TStatusBar::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  // A result of -1 from WM_CREATE makes the window creation fail, so nothing more is sent to that
  // window.
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  SendProperties();
  Font.ParentWindow(Handle());
  LayOutParent();
}

// The control measures its height from the font and takes it on WM_SIZE. The font's own setter
// sent this message and goes on after it, so the parent's layout, whose handlers may free the bar
// and its font, runs later, from the message queue.
void TStatusBar::HandleSetFont(TMessage& m) {
  const int before = Height();
  DefaultHandler(m);
  SendMessageA(m.Wnd, WM_SIZE, SIZE_RESTORED, 0);
  // Only a real change of height is worth a new layout: from 19 to 23 posts one message, from 19
  // to 19 none.
  if (Height() != before && Parent() && Parent()->IndexOf(this) >= 0)
    PostMessageA(m.Wnd, LayoutMessage(), 0, 0);
}

void TStatusBar::LayOutParent() {
  // Parent is tested again here because a posted layout message arrives later, when the bar may
  // have lost its parent.
  if (Parent()) Parent()->Realign();
}

UINT TStatusBar::LayoutMessage() {
  // Registered once, on first use. The number is known only at run time, so HandleMessage compares
  // it in its default branch instead of a case label.
  static const UINT message = RegisterWindowMessageA("TStatusBar parent layout");
  return message;
}

void TStatusBar::HandleNotify(TMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  m.Result = 0;
  if (!header) return;
  // The handler may free the bar or destroy its window.
  if (header->code == static_cast<UINT>(NM_CLICK) && OnClick)
    OnClick(this);
  else if (header->code == static_cast<UINT>(NM_DBLCLK) && OnDblClick)
    OnDblClick(this);
}

// True for exactly those codes on which HandleNotify would call a handler; the two conditions have
// to change together.
bool TStatusBar::ActsOnNotification(UINT code) const {
  return (code == static_cast<UINT>(NM_CLICK) && OnClick) ||
         (code == static_cast<UINT>(NM_DBLCLK) && OnDblClick);
}

void TStatusBar::RegisterWindowClass() {
  WindowClass.Register("TStatusBar");
}

LRESULT CALLBACK TStatusBar::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TStatusBar::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TStatusBar::HandleMessage(TStatusBar* statusBar, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      statusBar->HandleCreate(m);
      break;
    case WM_DESTROY:
      // The system procedure frees the control's parts and its default font here.
      DefaultHandler(m);
      // Comes after the system procedure because it may free statusBar; from here on only the
      // message is used.
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      statusBar->SendProperties();
      statusBar->Font.ParentWindow(m.Wnd);
      m.Result = 0;
      break;
    case WM_SETFONT:
      statusBar->HandleSetFont(m);
      break;
    case MSG_NOTIFY:
      statusBar->HandleNotify(m);
      break;
    case WM_RBUTTONDOWN:
      detail::HandleControlRightButton(*statusBar, statusBar->PopupMenu, m, &DefaultHandler);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(statusBar->PopupMenu, m);
      break;
    case WM_SETCURSOR:
      if (!detail::HandleControlCursor(statusBar->Cursor, m)) DefaultHandler(m);
      break;
    default:
      if (m.Msg == LayoutMessage())
        statusBar->LayOutParent();
      else
        DefaultHandler(m);
  }
}

}  // namespace casement
