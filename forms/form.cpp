// TForm: the record, construction and destruction, and the form's own properties.
#include "forms/form.h"

#include <utility>
#include <vector>

#include "core/application.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"
#include "forms/form_internal.h"

namespace casement {

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kPopupBase = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct BorderShape {
  DWORD style;
  DWORD exStyle;
};

// Style and extended style base of each border style.
constexpr BorderShape kBorders[] = {
    {kPopupBase, WS_EX_CONTROLPARENT},
    {kPopupBase | WS_CAPTION, WS_EX_CONTROLPARENT},
    {kPopupBase | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
     WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME},
    {kPopupBase | WS_OVERLAPPEDWINDOW, WS_EX_CONTROLPARENT},
    {kPopupBase | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW},
    {kPopupBase | WS_CAPTION | WS_SYSMENU, WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW},
};

BOOL CALLBACK CollectWindowObject(HWND window, LPARAM list) {
  if (TControl* control = ControlFromHandle(window)) reinterpret_cast<TList*>(list)->Add(control);
  return TRUE;
}

}  // namespace

void CollectThreadWindowObjects(TList& into) {
  EnumThreadWindows(GetCurrentThreadId(), &CollectWindowObject, reinterpret_cast<LPARAM>(&into));
}

CASEMENT_CONSTINIT TWindowClass TForm::WindowClass =
    TWindowClass::Of<TForm>("TForm", &ClassWndProc)
        .WithStyle(CS_DBLCLKS)
        .ReportingRegisterFailure(kTaskModalErrorBoxFlags)
        .ReportingUnlinked(kTaskModalErrorBoxFlags, true);

TForm::TForm() : TControl("TForm", "", "", 0, 0, 0, 0, 0, 0, nullptr), Canvas(nullptr) {
  RecordClass(WindowClass);
  Designer = new IDesigner(this);
  ExStyle(WS_EX_CONTROLPARENT);
  Style(kFormStyle);
  Width(350);
  Height(250);
  Color(GetSysColor(COLOR_BTNFACE));
  Enabled(1);
  BorderStyle_ = 3;
  FormStyle_ = 0;
  AlphaBlendValue_ = 254;
  Icon.OnChange = &IconChanged;
  Icon.Owner = this;
  Font.OnChange = &FontChanged;
  Font.Owner = this;
  Canvas.Control(this);
}

TForm::~TForm() {
  // A handler of this form's paint or modal loop is deleting it: the paint gives the canvas
  // objects back to their device contexts before they die; the loop keeps the result.
  for (PaintFrame* paint = Painting_; paint; paint = paint->Outer) paint->Deselect();
  for (ModalFrame* loop = ModalLoop_; loop; loop = loop->Outer) loop->FormDied(this);
  if (ShortCuts_) DestroyAcceleratorTable(ShortCuts_);
  // Taking the menu bar off and destroying the embedded objects sends the still existing window
  // messages (a resize, a repaint): they must not reach a form that is half destroyed.
  if (Handle()) {
    TWindowClass::DetachObject(this, Handle());
    DetachMenuBar(Handle());
  }
  delete Designer;
  Designer = nullptr;
}

void TForm::RegisterWindowClass(const std::string& name) {
  // The class keeps the name it was registered under for the life of the process.
  static std::string registered;
  detail::FormDialogKeys = &DialogKeys;
  if (WindowClass.RegisteredName) return;
  registered = name;
  WindowClass.Register(registered.c_str());
}

LRESULT CALLBACK TForm::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TForm::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

// --- properties ------------------------------------------------------------------------------

int TForm::MainForm() {
  if (Handle()) MainForm_ = (GetWindowLongA(Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW) ? -1 : 0;
  return MainForm_;
}

void TForm::MainForm(int value) {
  MainForm_ = value;
  std::vector<std::pair<TControl*, HWND>> others;
  TList& objects = ThreadWindowObjects();
  for (int i = 0; i < objects.Count(); ++i) {
    auto* control = static_cast<TControl*>(objects.Item(i));
    others.emplace_back(control, control->Handle());
  }
  if (!value) return;
  TControlWatch watch(this);
  ExStyle(ExStyle() | WS_EX_APPWINDOW);
  // Restyling a window runs its handlers, which may free this form or any collected object: an
  // object still counts only while its window still leads to it.
  for (const auto& [control, window] : others) {
    if (!watch.Alive()) return;
    if (control == this || ControlFromHandle(window) != control) continue;
    control->ExStyle(control->ExStyle() & ~WS_EX_APPWINDOW);
  }
}

void TForm::WindowState(int value) {
  WindowState_ = value;
  if (Handle() && IsWindowVisible(Handle())) ShowWindow(Handle(), value);
}

void TForm::BorderStyle(int value) {
  if (value < 0 || value > 5) value = 3;
  BorderStyle_ = value;
  DWORD ex = kBorders[value].exStyle;
  if (MainForm_) ex |= WS_EX_APPWINDOW;
  if (FormStyle_) ex |= WS_EX_TOPMOST;
  TControlWatch watch(this);
  ExStyle(ex);
  if (watch.Alive()) Style(kBorders[value].style);
  if (watch.Alive()) UpdateSystemMenu();
}

void TForm::FormStyle(int value) {
  if (value != 1) value = 0;
  FormStyle_ = value;
  const DWORD without = ExStyle() & ~DWORD(WS_EX_MDICHILD | WS_EX_TOPMOST);
  TControlWatch watch(this);
  if (!value) {
    ExStyle(without);
    return;
  }
  ExStyle(without | WS_EX_TOPMOST);
  if (!watch.Alive() || !Handle()) return;
  UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  if (Visible()) flags |= SWP_SHOWWINDOW;
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, flags);
}

void TForm::Position(int value) {
  Position_ = value;
  TControlWatch watch(this);
  if (value == 1 || value == -1) {
    Style(Style() | DS_CENTER);
    if (!watch.Alive() || !Handle()) return;
    const int width = Width();
    const int height = Height();
    MoveWindow(Handle(), (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, TRUE);
    return;
  }
  Style(Style() & ~DWORD(DS_CENTER));
  if (!watch.Alive() || !Handle()) return;
  const int left = Left();
  const int top = Top();
  MoveWindow(Handle(), left, top, Width(), Height(), TRUE);
}

void TForm::AlphaBlend(int value) {
  AlphaBlend_ = value;
  ExStyle(value ? (ExStyle() | WS_EX_LAYERED) : (ExStyle() & ~DWORD(WS_EX_LAYERED)));
}

void TForm::AlphaBlendValue(int value) {
  AlphaBlendValue_ = value > 254 ? 254 : value;
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void TForm::AttachWindow() {
  Menu.Window(Handle());
  PopupMenu.Window(Handle());
}

// --- operations ------------------------------------------------------------------------------

void TForm::UpdateSystemMenu() {
  HWND window = Handle();
  if (!window) return;
  if (BorderStyle_ != 2) {
    GiveBigIcon(window);
    return;
  }
  if (HMENU menu = GetSystemMenu(window, FALSE)) {
    DeleteMenu(menu, SC_TASKLIST, MF_BYCOMMAND);
    DeleteMenu(menu, 7, MF_BYPOSITION);
    DeleteMenu(menu, 5, MF_BYPOSITION);
    for (UINT command : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE})
      DeleteMenu(menu, command, MF_BYCOMMAND);
  }
  const DWORD style = GetClassLongA(window, GCL_STYLE);
  SetClassLongA(window, GCL_STYLE, static_cast<LONG>(style | CS_BYTEALIGNWINDOW | CS_SAVEBITS));
  SendMessageA(window, WM_SETICON, ICON_BIG, 0);
}

// Every WM_SETICON makes the system build the window's small icon anew from the big one, some
// thirty round trips to the window system, more than the whole window costs otherwise. A child
// window has no caption, task-bar button or Alt+Tab entry to show an icon in, so it gets none; a
// window that has this big icon already keeps it as it is.
void TForm::GiveBigIcon(HWND window) {
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) return;
  const HICON icon = Icon.Handle();
  const auto current = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
  if (!SameUserHandle(current, icon))
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

TList& TForm::ThreadWindowObjects() {
  WindowObjects_.Clear();
  CollectThreadWindowObjects(WindowObjects_);
  return WindowObjects_;
}

// --- change handlers -------------------------------------------------------------------------

void TForm::IconChanged(TIcon* icon) {
  auto* form = static_cast<TForm*>(icon->Owner);
  if (form && form->Handle())
    SendMessageA(form->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->Handle()));
}

void TForm::FontChanged(TFont* font) {
  auto* form = static_cast<TForm*>(font->Owner);
  if (!form) return;
  TControlWatch watch(form);
  for (int i = 0; watch.Alive() && i < form->ControlCount(); ++i) {
    TControl* child = form->Controls(i);
    if (child && child->ParentFont() && child->Handle())
      SendMessageA(child->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
  }
}

}  // namespace casement
