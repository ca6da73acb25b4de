#include "controls/combo_box.h"

#include "controls/control_messages.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kComboBoxStyle =
    WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// The style bits that pick the kind of combo box: CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3.
constexpr DWORD kKindBits = 3;

bool IsTrue(int value) {
  return value != 0;
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TComboBox::WindowClass =
    TWindowClass::Of<TComboBox>("TComboBox", &ClassWndProc)
        .Superclassing("ComboBox")
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies()
        .WithoutLinkedMessage();

TComboBox::TComboBox() : TControl("TComboBox", "ComboBox", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  TControl::Style(kComboBoxStyle);
  Width(145);
  Height(21);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_WINDOW));
  TabStop(-1);
}

// --- properties ------------------------------------------------------------------------------

int TComboBox::Style() {
  switch (TControl::Style() & kKindBits) {
    case CBS_SIMPLE:
      return csSimple;
    case CBS_DROPDOWNLIST:
      return csDropDownList;
    default:
      return csDropDown;
  }
}

void TComboBox::Style(int value) {
  DWORD bits = 0;
  switch (value) {
    case csDropDown:
      bits = CBS_DROPDOWN;
      break;
    case csSimple:
      bits = CBS_SIMPLE;
      break;
    case csDropDownList:
      bits = CBS_DROPDOWNLIST;
      break;
    default:
      return;
  }
  const DWORD style = TControl::Style();
  if ((style & kKindBits) == bits) return;
  const bool live = Handle() != nullptr;
  if (live) ItemIndex_ = ItemIndex();
  TControl::Style((style & ~kKindBits) | bits);
  if (live) Recreate();
}

int TComboBox::ItemIndex() {
  if (Handle()) {
    ItemIndex_ = static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
  } else if (ItemIndex_ >= Items.Count()) {
    ItemIndex_ = -1;
  }
  return ItemIndex_;
}

void TComboBox::ItemIndex(int value) {
  if (value < -1 || value >= Items.Count()) return;
  ItemIndex_ = value;
  if (Handle()) SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

std::string TComboBox::Text() {
  if (!Handle() && ItemIndex() >= 0) return Items.Strings(ItemIndex_);
  return TControl::Text();
}

void TComboBox::Text(const std::string& value) {
  if (!HasEdit()) {
    if (Handle())
      ItemIndex(static_cast<int>(SendMessageA(Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(value.c_str()))));
    else
      ItemIndex(Items.IndexOf(value));
    return;
  }
  if (!Handle()) {
    ItemIndex_ = -1;
    EditText_ = value;
    TControl::Text(value);
    return;
  }
  WriteWindowText(value);
}

int TComboBox::Sorted() {
  return (TControl::Style() & CBS_SORT) ? -1 : 0;
}

void TComboBox::Sorted(int value) {
  const DWORD style = TControl::Style();
  const DWORD wanted = IsTrue(value) ? (style | CBS_SORT) : (style & ~static_cast<DWORD>(CBS_SORT));
  if (wanted == style) return;
  if (!Handle()) {
    TControl::Style(wanted);
    return;
  }
  // The selected line moves when the control sorts: it is found again by its text.
  const int selected = ItemIndex();
  const std::string line = Items.Strings(selected);
  ItemIndex_ = -1;
  TControl::Style(wanted);
  Recreate();
  if (selected >= 0 && Handle())
    ItemIndex(static_cast<int>(SendMessageA(Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(line.c_str()))));
}

int TComboBox::DropDownCount() {
  return DropDownCount_;
}

void TComboBox::DropDownCount(int value) {
  if (value < 1) return;
  DropDownCount_ = value;
  if (Handle()) GiveDropDownCount();
}

// The version-6 combo box takes the count itself. The older one drops a list as tall as the
// window was made beyond its closed part: the window is sized for the count's lines then.
void TComboBox::GiveDropDownCount() {
  const HWND window = Handle();
  if (SendMessageA(window, CB_SETMINVISIBLE, static_cast<WPARAM>(DropDownCount_), 0)) return;
  if (Style() == csSimple) return;
  RECT closed{};
  GetWindowRect(window, &closed);
  const int line = static_cast<int>(SendMessageA(window, CB_GETITEMHEIGHT, 0, 0));
  const int height = closed.bottom - closed.top + line * DropDownCount_ + 2;
  SetWindowPos(window, nullptr, 0, 0, closed.right - closed.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TComboBox::DroppedDown() {
  return Handle() && SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) ? -1 : 0;
}

void TComboBox::DroppedDown(int value) {
  if (Handle()) SendMessageA(Handle(), CB_SHOWDROPDOWN, IsTrue(value) ? TRUE : FALSE, 0);
}

// --- window ----------------------------------------------------------------------------------

void TComboBox::AttachWindow() {
  PopupMenu.Window(Handle());
  if (CreatingControl == this) GiveAfterCreate_ = true;
}

void TComboBox::GiveMirror() {
  Font.ParentWindow(Handle());
  ItemsLink_.SendAll();
  GiveDropDownCount();
  if (ItemIndex_ >= Items.Count()) ItemIndex_ = -1;
  if (ItemIndex_ >= 0)
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(ItemIndex_), 0);
  else if (HasEdit() && !EditText_.empty())
    WriteWindowText(EditText_);
}

// The edit's text is kept for the new window; the caller has put the selection in the mirror.
void TComboBox::Recreate() {
  EditText_ = TControl::Text();
  RecreateWnd();
}

void TComboBox::WriteWindowText(const std::string& value) {
  SettingText_ = true;
  TControl::Text(value);
  SettingText_ = false;
}

// --- window class ----------------------------------------------------------------------------

void TComboBox::RegisterWindowClass() {
  WindowClass.Register("TComboBox");
}

LRESULT CALLBACK TComboBox::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TComboBox::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TComboBox::HandleMessage(TComboBox* comboBox, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comboBox->HandleCreate(m);
      break;
    case WM_DESTROY:
      DefaultHandler(m);
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      comboBox->GiveMirror();
      m.Result = 0;
      break;
    case MSG_COMMAND:
      comboBox->HandleNotification(m);
      break;
    case MSG_CTLCOLOR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      m.Result = detail::HandleControlColor(*comboBox, comboBox->Font.Color(),
                                            reinterpret_cast<HDC>(m.WParam));
      break;
    case WM_CONTEXTMENU:
      if (!detail::HandleControlContextMenu(*comboBox, comboBox->PopupMenu, m)) DefaultHandler(m);
      break;
    case WM_COMMAND:
      if (m.LParam)
        DefaultHandler(m);
      else
        m.Result = detail::HandleControlCommand(comboBox->PopupMenu, m);
      break;
    case WM_SETCURSOR:
      if (!detail::HandleControlCursor(comboBox->Cursor, m)) DefaultHandler(m);
      break;
    case WM_CHAR:
      detail::PassTabToParent(*comboBox, m);
      DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

// Run-time creation linked the object before the system procedure made the control's edit and
// list: they get the mirror now.
void TComboBox::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  GiveMirror();
}

// Each handler may free the combo box or destroy its window; nothing of it is touched after. The
// system combo box goes on after it returns: a window the library ends meanwhile closes later.
void TComboBox::HandleNotification(TMessage& m) {
  m.Result = 0;
  TControlWatch notifying(this, TControlWatch::kNotifying);
  switch (m.WParam) {
    case CBN_SELCHANGE:
      HandleSelectionChange();
      break;
    case CBN_EDITCHANGE:
      if (!SettingText_ && OnChange) OnChange(this);
      break;
    case CBN_DROPDOWN:
      if (OnDropDown) OnDropDown(this);
      break;
    case CBN_CLOSEUP:
      if (OnCloseUp) OnCloseUp(this);
      break;
    case CBN_SETFOCUS:
      detail::TakeActiveControl(*this);
      break;
    default:
      break;
  }
}

// The system puts the selected line into the edit only after this notification; the handlers
// see it there already.
void TComboBox::HandleSelectionChange() {
  const int selected = ItemIndex();
  if (selected >= 0 && HasEdit()) {
    const std::string line = Items.Strings(selected);
    if (TControl::Text() != line) WriteWindowText(line);
  }
  TControlWatch watch(this);
  if (OnSelect) OnSelect(this);
  if (watch.Alive() && OnChange) OnChange(this);
}

}  // namespace casement
