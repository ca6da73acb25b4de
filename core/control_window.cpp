// TControl: window creation, destruction, re-parenting and the small window helpers.
#include <cstring>

#include "core/control.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr int kFirstChildId = 1001;
constexpr int kMdiClientId = 3244;
constexpr UINT kMdiFirstChild = 0xFF00;
constexpr int kMdiChildIdBase = 65279;
constexpr DWORD kMdiChildStyle = 0x46CF0000;

// Class names compare without regard to letter case.
bool SameName(const std::string& name, const char* other) {
  return _stricmp(name.c_str(), other) == 0;
}

}  // namespace

// Every step from the creation call on sends messages to the new window (or, through Realign, to
// its siblings), whose handlers may free this control: the watch ends the work when they do.
void TControl::CreateWnd() {
  TControlWatch watch(this);
  if (!(CreationFlags_ & 1)) {
    if (ClassName_.empty()) {
      ErrorBox(
          "Can not create window.\nInvalid class name.\n" + SysErrorMessage(GetLastError()) + ".",
          "TControl [create procedure]", kErrorBoxFlags);
    } else {
      HINSTANCE instance = GetModuleHandleA(nullptr);
      CreatingControl = this;
      HWND made = nullptr;
      if (SameName(ClassAncestor_, "MDICLIENT") || SameName(ClassName_, "MDICLIENT")) {
        CLIENTCREATESTRUCT ccs{nullptr, kMdiFirstChild};
        ID_ = kMdiClientId;
        made = CreateWindowExA(ExStyle_, ClassName_.c_str(), Text_.c_str(), Style_, Left_, Top_,
                               Width_, Height_, ParentHandle_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_)), instance, &ccs);
      } else if (SameName(ClassName_, "TMDICHILD") || SameName(ClassAncestor_, "TMDICHILD")) {
        ID_ = Parent_ ? Parent_->ControlCount() + kMdiChildIdBase : 0;
        MDICREATESTRUCTA mcs{};
        mcs.szClass = ClassName_.c_str();
        mcs.szTitle = Text_.c_str();
        mcs.hOwner = instance;
        mcs.x = Left_;
        mcs.y = Top_;
        mcs.cx = Width_;
        mcs.cy = Height_;
        mcs.style = kMdiChildStyle;
        made = reinterpret_cast<HWND>(
            SendMessageA(ParentHandle_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
      } else {
        made = CreateWindowExA(ExStyle_, ClassName_.c_str(), Text_.c_str(), Style_, Left_, Top_,
                               Width_, Height_, ParentHandle_, nullptr, instance, nullptr);
      }
      if (!watch.Alive()) return;
      Handle_ = CanonicalWindow(made);
      // A creation that failed, or that was made under a class that is not the library's, never
      // reached the WM_CREATE that clears it.
      if (CreatingControl == this) CreatingControl = nullptr;
    }
  }
  if (!Handle_) return;
  ArmTimers();
  PrepareToolTip();
  if (!Hint_.empty() && !EnsureToolTip()) return;
  if (Style_ & WS_CHILD) {
    if (ID_ == 0) ID_ = (Parent_ ? Parent_->ControlCount() : 0) + kFirstChildId;
    SetWindowLongA(Handle_, GWL_ID, ID_);
  }
  SendMessageA(Handle_, MSG_LINKED, 0, 0);
  if (!watch.Alive()) return;
  EnableWindow(Handle_, Enabled_ != 0);
  if (!watch.Alive()) return;
  ShowWindow(Handle_, Visible_ ? SW_SHOW : SW_HIDE);
  if (!watch.Alive()) return;
  Realign();
  if (!watch.Alive()) return;
  if (Parent_) Parent_->Realign();
  if (!watch.Alive()) return;
  UpdateWindow(Handle_);
  if (!watch.Alive()) return;
  if (Class_ && Class_->Attach) Class_->Attach(this);
}

// The window's own messages no longer reach this control once it is detached, but destroying the
// window destroys its children, whose handlers may free this control.
void TControl::DestroyWnd() {
  if (!Handle_) return;
  const HWND window = Handle_;
  SetClassLongPtrA(window, GCLP_MENUNAME, 0);
  SetMenu(window, nullptr);
  TWindowClass::DetachObject(this, window);
  TControlWatch watch(this);
  EndWindow(window);
  if (watch.Alive()) Handle_ = nullptr;
}

// An object that its old window owned (run-time creation) is owned by the new one, which frees it
// when it is destroyed in turn.
void TControl::RecreateWnd() {
  const bool owned = OwnedByWindow_;
  TControlWatch watch(this);
  if (Handle_) {
    const HWND window = Handle_;
    TWindowClass::DetachObject(this, window);
    // The system would destroy the menu bar with the window; the bar belongs to the control.
    SetMenu(window, nullptr);
    EndWindow(window);
    if (!watch.Alive()) return;
    Handle_ = nullptr;
  }
  CreateWnd();
  if (!watch.Alive() || !owned || !Handle_ || !Class_ || !Class_->RegisteredName) return;
  SetPropA(Handle_, Class_->RegisteredName, this);
  OwnedByWindow_ = true;
}

// The tool is registered without TTF_SUBCLASS: the class window procedure relays the mouse
// messages of the window itself (TWindowClass::Dispatch).
void TControl::CreateToolTip() {
  if (!Handle_) return;
  PrepareToolTip();
  MakeToolTip();
}

// A tooltip window costs about as much as the control's own window, and most controls never show
// a hint: CreateWnd describes the tool here and leaves making the tooltip to EnsureToolTip.
void TControl::PrepareToolTip() {
  if (ToolTipHandle_) DestroyWindow(ToolTipHandle_);
  ToolTipHandle_ = nullptr;
  ToolWanted_ = true;
  ToolInactive_ = false;
  ToolInfo_.cbSize = kToolInfoSize;
  ToolInfo_.uFlags = TTF_IDISHWND;
  if (Parent_) ToolInfo_.hwnd = Parent_->Handle_;
  ToolInfo_.uId = reinterpret_cast<UINT_PTR>(Handle_);
  ToolInfo_.hinst = GetModuleHandleA(nullptr);
  ToolInfo_.lpszText = &Hint_[0];
}

bool TControl::EnsureToolTip() {
  if (!Handle_ || !ToolWanted_ || ToolTipHandle_) return true;
  return MakeToolTip();
}

bool TControl::MakeToolTip() {
  // The tooltip asks its owner for the notification format while it is created.
  TControlWatch watch(this);
  const HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, Handle_,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!watch.Alive()) {
    DestroyWindow(tooltip);
    return false;
  }
  ToolTipHandle_ = CanonicalWindow(tooltip);
  ToolInfo_.lpszText = &Hint_[0];
  SendMessageA(ToolTipHandle_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ToolInfo_));
  // A ShowHint of zero written before the tooltip existed switches it off as it would have then.
  if (ToolInactive_) SendMessageA(ToolTipHandle_, TTM_ACTIVATE, FALSE, 0);
  return true;
}

HWND TControl::ToolTipHandle() {
  return EnsureToolTip() ? ToolTipHandle_ : nullptr;
}

const TOOLINFOA& TControl::ToolInfo() {
  static const TOOLINFOA kNoTool{};
  return EnsureToolTip() ? ToolInfo_ : kNoTool;
}

// SetParent, CreateWnd and each Realign run handlers that may free this control, its new parent
// or its old one: the watches stop the work for a freed control, and a freed parent is no longer
// this control's Parent.
void TControl::Parent(TControl* value) {
  TControl* old_parent = Parent_;
  TControlWatch watch(this);
  TControlWatch old_watch(old_parent);
  SetParentLink(value);
  if (value) ParentHandle_ = value->Handle_;
  if (Handle_) {
    if (CanonicalWindow(GetParent(Handle_)) != ParentHandle_) SetParent(Handle_, ParentHandle_);
    if (!watch.Alive()) return;
    if (Parent_) {
      Parent_->AddControl(this);
      Parent_->Realign();
      if (!watch.Alive()) return;
    }
    if (old_watch.Alive() && old_parent != Parent_) old_parent->RemoveControl(this);
    Realign();
    return;
  }
  CreateWnd();
  if (!watch.Alive()) return;
  if (Parent_) {
    if (Handle_) Parent_->AddControl(this);
    Parent_->Realign();
    if (!watch.Alive()) return;
  }
  Realign();
}

TControl* TControl::FocusNext(TControl* current) {
  if (!current || !current->Parent_) return nullptr;
  TControl* parent = current->Parent_;
  int start = parent->IndexOf(current) + 1;
  if (start == parent->ControlCount()) start = 0;
  for (int i = start; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    // Only a control that can take the focus: a disabled or hidden window refuses it.
    if (child && child->TabStop_ && child->Handle_ && IsWindowEnabled(child->Handle_) &&
        IsWindowVisible(child->Handle_)) {
      TControlWatch focused(child);
      child->SetFocus();
      return focused.Control();
    }
  }
  return nullptr;
}

void TControl::ClientToScreen(POINT& point) const {
  if (Handle_) ::ClientToScreen(Handle_, &point);
}

void TControl::ScreenToClient(POINT& point) const {
  if (Handle_) ::ScreenToClient(Handle_, &point);
}

void TControl::Repaint() {
  if (!Handle_) return;
  RedrawWindow(Handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  Update();
}

void TControl::Invalidate() {
  if (Handle_) InvalidateRect(Handle_, nullptr, TRUE);
}

void TControl::Update() {
  if (Handle_) UpdateWindow(Handle_);
}

void TControl::BringToFront() {
  if (Handle_) BringWindowToTop(Handle_);
}

void TControl::UpdateZOrder() {
  if (!Handle_ || !Parent_ || ZOrder_ <= 0 || ZOrder_ >= Parent_->ControlCount()) return;
  TControl* behind = Parent_->Controls(ZOrder_);
  SetWindowPos(Handle_, behind ? behind->Handle_ : nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

void TControl::SetFocus() {
  if (Handle_) ::SetFocus(Handle_);
}

}  // namespace casement
