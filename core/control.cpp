/*
 * Keeps a record of a window's text, styles, bounds, brush and font, and keeps that record and the
 * live window in step. Many getters refresh the stored member from the window when there is one;
 * setters store first and then push the value out. Links between controls are two-sided: Controls_
 * pairs with ListedBy_, Parent_ with ChildLinks_, and the active and capture names with NamedBy_,
 * so a change on one side must be matched on the other. The destructor relies on these pairs to
 * leave no pointer to itself behind. Code that sends window messages and then uses the object
 * again takes a TControlWatch first.
 */
#include "core/control.h"

#include <algorithm>

#include "core/binding_cache_internal.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

void LibraryStartupAnchor();

namespace {

// The ParentFont and ParentColor switches share, process-wide, the font and the brush that the
// first control ever to be switched had at that moment: switching off restores those.
int g_parent_font_calls = 0;
// The font is kept as a bare handle, while the brush below is kept as a description from which a
// new brush can be made.
HFONT g_saved_font = nullptr;
int g_parent_color_calls = 0;
bool g_have_saved_brush = false;
LOGBRUSH g_saved_brush{};

// False for a null handle or one that GetObjectA cannot describe as a brush; the output is then
// not to be used.
bool ReadBrush(HBRUSH brush, LOGBRUSH* out) {
  *out = LOGBRUSH{};
  return brush && GetObjectA(brush, sizeof(LOGBRUSH), out) == sizeof(LOGBRUSH);
}

// The window rectangle in the client coordinates of its parent (the screen for top level).
RECT WindowRectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // A RECT is passed as two points. With the parent's client origin at screen (100, 50), a window
  // corner at (130, 90) becomes (30, 40).
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ShowInvalidHandle() {
  ErrorBox("Invalid window handle.", "TControl", kTaskModalErrorBoxFlags);
}

}  // namespace

TControl::TControl(const std::string& className, const std::string& classAncestor,
                   const std::string& text, int left, int top, int width, int height, DWORD style,
                   DWORD exStyle, TControl* parent)
    : ClassName_(className),
      ClassAncestor_(classAncestor),
      ExStyle_(exStyle),
      Style_(style),
      Text_(text),
      Left_(left),
      Top_(top),
      Width_(width),
      Height_(height),
      Enabled_(1),
      Visible_((style & WS_VISIBLE) ? -1 : 0) {
  LibraryStartupAnchor();
  // Enters the control in the parent's ChildLinks_ but not in its Controls, so a dying parent can
  // clear Parent_ even if it never listed the control.
  SetParentLink(parent);
}

TControl::TControl(HWND window) {
  LibraryStartupAnchor();
  if (!IsWindow(window)) {
    ShowInvalidHandle();
    return;
  }
  Handle_ = CanonicalWindow(window);
  const RECT rect = WindowRectInParent(window);
  UpdateBounds(rect);
  // Called for its side effect: Handle_ is already set, so it fills Text_ from the window.
  Text();
  char name[256] = {};
  GetClassNameA(window, name, sizeof(name));
  ClassName_ = name;
  ExStyle_ = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  Style_ = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  ID_ = GetWindowLongA(window, GWL_ID);
  ParentHandle_ = CanonicalWindow(GetParent(window));
  Enabled_ = IsWindowEnabled(window) ? 1 : 0;
  Visible_ = IsWindowVisible(window) ? 1 : 0;
  LOGBRUSH lb;
  // A class background may be a system colour number instead of a brush handle; ReadBrush then
  // fails and the record keeps no brush.
  if (ReadBrush(reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)), &lb)) {
    Color_ = lb.lbColor;
    // The record gets its own brush because the destructor deletes BrushHandle_, and the class's
    // brush must survive that.
    BrushHandle_ = CreateBrushIndirect(&lb);
  }
}

TControl::~TControl() {
  ReleaseTimers();
  if (WatchCount_) TControlWatch::Forget(this);
  // No cached binding may lead to this object any more, whichever window it names.
  detail::EndCachedBindings();
  // Links are cut before the window is destroyed, since DestroyWindow runs handlers that could
  // otherwise reach this object through another control.
  DropOutsideLinksTo(this);
  LeaveLists();
  if (Handle_) {
    TWindowClass::DetachObject(this, Handle_);
    EndWindow(Handle_);
    Handle_ = nullptr;
  }
  if (CreatingControl == this) CreatingControl = nullptr;
  if (ToolTipHandle_) {
    DestroyWindow(ToolTipHandle_);
    ToolTipHandle_ = nullptr;
  }
  if (BrushHandle_) DeleteObject(BrushHandle_);
  ReleaseParentFontCopy();
}

void TControl::EndWindow(HWND window) {
  if (!TControlWatch::Notifying(window)) {
    DestroyWindow(window);
    return;
  }
  ShowWindow(window, SW_HIDE);
  PostMessageA(window, WM_CLOSE, 0, 0);
}

namespace {

// Takes out the first match only; an absent item is ignored.
void Erase(std::vector<TControl*>& list, TControl* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// Parent_ changes only here, so that the parent always knows the controls whose Parent it is.
void TControl::SetParentLink(TControl* parent) {
  if (Parent_ == parent) return;
  if (Parent_) {
    Erase(Parent_->ChildLinks_, this);
    // Passing the new parent spares the namers still above the control. Moved from a panel to the
    // form holding that panel, it stays the form's ActiveControl but is no longer the panel's.
    DropNamesOutside(parent);
  }
  Parent_ = parent;
  if (parent) parent->ChildLinks_.push_back(this);
}

// A dying control (or one it pointed at) must not be reached through this one.
void TControl::DropLinksTo(TControl* dying) {
  // The dying control's ListedBy_ is left alone here, because LeaveLists is walking it while it
  // calls this.
  Erase(Controls_, dying);
  DropNamesOf(dying);
}

void TControl::DropNamesOf(const TControl* named) {
  if (ActiveControl_ == named) Name(ActiveControl_, nullptr);
  if (CaptureControl_ == named) Name(CaptureControl_, nullptr);
}

void TControl::Name(TControl*& slot, TControl* value) {
  if (slot == value) return;
  if (slot) Erase(slot->NamedBy_, this);
  slot = value;
  // One entry per name: a control that is both ActiveControl and CaptureControl of the same holder
  // is listed twice, and clearing one name removes one entry.
  if (value) value->NamedBy_.push_back(this);
}

void TControl::DropNamesOutside(const TControl* parent) {
  // A copy is walked because DropNamesOf erases entries from NamedBy_. A namer listed twice is met
  // again with nothing left to clear.
  const std::vector<TControl*> namers = NamedBy_;
  for (TControl* namer : namers) {
    const TControl* ancestor = parent;
    while (ancestor && ancestor != namer) ancestor = ancestor->Parent_;
    if (!ancestor) namer->DropNamesOf(this);
  }
}

void TControl::LeaveLists() {
  Name(ActiveControl_, nullptr);
  Name(CaptureControl_, nullptr);
  DropNamesOutside(nullptr);
  for (TControl* holder : ListedBy_) holder->DropLinksTo(this);
  ListedBy_.clear();
  if (Parent_) Parent_->DropLinksTo(this);
  SetParentLink(nullptr);
  for (TControl* child : ChildLinks_) {
    // Written directly, as SetParentLink would erase from the ChildLinks_ being walked.
    child->Parent_ = nullptr;
    child->DropNamesOutside(nullptr);
  }
  ChildLinks_.clear();
  for (TControl* child : Controls_)
    if (child) Erase(child->ListedBy_, this);
  Controls_.clear();
}

void TControl::ReleaseParentFontCopy() {
  if (ParentFontCopy_) DeleteObject(ParentFontCopy_);
  ParentFontCopy_ = nullptr;
}

// --- properties ------------------------------------------------------------------------------

void TControl::DesignMode(int value) {
  DesignMode_ = value;
  // The recursion follows Controls_, so a child that only has this control as its Parent, without
  // being listed, is not reached.
  for (TControl* child : Controls_)
    if (child) child->DesignMode(value);
}

void TControl::DoubleBuffered(int value) {
  DoubleBuffered_ = value;
  if (!Handle_) return;
  ULONG_PTR style = GetClassLongPtrA(Handle_, GCL_STYLE);
  // Class styles apply to every window of the class, not just this one. A class style of 8 becomes
  // 11 when switched on and 8 again when switched off.
  style = value ? (style | CS_HREDRAW | CS_VREDRAW) : (style & ~ULONG_PTR(CS_HREDRAW | CS_VREDRAW));
  SetClassLongPtrA(Handle_, GCL_STYLE, static_cast<LONG_PTR>(style));
}

DWORD TControl::ExStyle() {
  if (Handle_) ExStyle_ = static_cast<DWORD>(GetWindowLongA(Handle_, GWL_EXSTYLE));
  return ExStyle_;
}

void TControl::ExStyle(DWORD value) {
  if (value == ExStyle_) return;
  ExStyle_ = value;
  ApplyStyle(GWL_EXSTYLE, value);
}

DWORD TControl::Style() {
  if (Handle_) Style_ = static_cast<DWORD>(GetWindowLongA(Handle_, GWL_STYLE));
  return Style_;
}

void TControl::Style(DWORD value) {
  // The test uses the value last read or written, without asking the window.
  if (value == Style_) return;
  Style_ = value;
  ApplyStyle(GWL_STYLE, value);
}

// Writes a style to the live window and lets the frame and the client area follow. Each call
// sends messages whose handlers may free this control.
void TControl::ApplyStyle(int index, DWORD value) {
  if (!Handle_) return;
  // The handle is copied because Handle_ cannot be read once a handler has freed this control.
  const HWND window = Handle_;
  TControlWatch watch(this);
  SetWindowLongA(window, index, static_cast<LONG>(value));
  if (!watch.Alive()) return;
  UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
               SWP_NOOWNERZORDER;
  if (Visible_) flags |= SWP_SHOWWINDOW;
  // The zero position and size are ignored under these flags; SWP_FRAMECHANGED makes the system
  // recompute the frame for the new style.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, flags);
  if (!watch.Alive()) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  UpdateWindow(window);
}

std::string TControl::Text() {
  if (Handle_) {
    const int n = GetWindowTextLengthA(Handle_);
    if (n > 0) {
      std::string buffer(static_cast<size_t>(n) + 1, '\0');
      const int got = GetWindowTextA(Handle_, &buffer[0], n + 1);
      // The reported length can exceed what is copied: with 10 reported and 7 copied, the text is
      // cut to 7, which also drops the spare terminator.
      buffer.resize(static_cast<size_t>(std::max(0, std::min(got, n))));
      Text_ = buffer;
    } else {
      Text_.clear();
    }
  }
  return Text_;
}

void TControl::Text(const std::string& value) {
  Text_ = value;
  if (Handle_) SetWindowTextA(Handle_, value.c_str());
}

void TControl::Align(int value) {
  Align_ = value;
  if (Parent_) Parent_->Realign();
}

int TControl::Left() {
  if (Handle_) Left_ = WindowRectInParent(Handle_).left;
  return Left_;
}

int TControl::Top() {
  if (Handle_) Top_ = WindowRectInParent(Handle_).top;
  return Top_;
}

int TControl::Width() {
  if (Handle_) {
    const RECT r = WindowRectInParent(Handle_);
    Width_ = r.right - r.left;
  }
  return Width_;
}

int TControl::Height() {
  if (Handle_) {
    const RECT r = WindowRectInParent(Handle_);
    Height_ = r.bottom - r.top;
  }
  return Height_;
}

void TControl::Left(int value) {
  Left_ = value;
  MoveToBounds();
}

void TControl::Top(int value) {
  Top_ = value;
  MoveToBounds();
}

void TControl::Width(int value) {
  Width_ = value;
  MoveToBounds();
}

void TControl::Height(int value) {
  Height_ = value;
  MoveToBounds();
}

void TControl::MoveToBounds() {
  // All four recorded bounds are sent. Left(20) on a record of 10, 10, 80, 25 moves the window to
  // 20, 10, 80, 25.
  if (Handle_) MoveWindow(Handle_, Left_, Top_, Width_, Height_, TRUE);
}

int TControl::ClientWidth() {
  RECT r;
  if (Handle_ && GetClientRect(Handle_, &r)) ClientWidth_ = r.right;
  return ClientWidth_;
}

int TControl::ClientHeight() {
  RECT r;
  if (Handle_ && GetClientRect(Handle_, &r)) ClientHeight_ = r.bottom;
  return ClientHeight_;
}

HWND TControl::ParentHandle() {
  if (Handle_) ParentHandle_ = CanonicalWindow(GetParent(Handle_));
  return ParentHandle_;
}

void TControl::ParentHandle(HWND value) {
  if (!IsWindow(value)) {
    ShowInvalidHandle();
    return;
  }
  if (CanonicalWindow(value) == ParentHandle_) return;
  // Must be read before SetParent, after which GetParent would name the new parent.
  HWND old_parent = Handle_ ? CanonicalWindow(GetParent(Handle_)) : nullptr;
  ParentHandle_ = CanonicalWindow(value);
  if (!Handle_) return;
  TControlWatch watch(this);
  SetParent(Handle_, value);
  if (!watch.Alive()) return;
  if (TControl* now = ControlFromHandle(value)) now->AddControl(this);
  if (TControl* before = ControlFromHandle(old_parent)) before->RemoveControl(this);
}

void TControl::ParentFont(int value) {
  if (++g_parent_font_calls == 1 && Handle_)
    g_saved_font = reinterpret_cast<HFONT>(SendMessageA(Handle_, WM_GETFONT, 0, 0));
  ParentFont_ = value;
  TControlWatch watch(this);
  if (value) {
    const HWND parent = ParentHandle();
    HFONT parent_font =
        parent ? reinterpret_cast<HFONT>(SendMessageA(parent, WM_GETFONT, 0, 0)) : nullptr;
    if (!watch.Alive()) return;
    LOGFONTA lf{};
    // Without a readable parent font the window keeps its font, and any earlier copy stays owned.
    if (!parent_font || GetObjectA(parent_font, sizeof(lf), &lf) != sizeof(lf)) return;
    // A copy does not depend on how long the parent's font lives.
    HFONT copy = CreateFontIndirectA(&lf);
    if (Handle_) SendMessageA(Handle_, WM_SETFONT, reinterpret_cast<WPARAM>(copy), TRUE);
    // A handler that freed this control freed its window too: the copy is no longer used.
    if (!watch.Alive()) {
      DeleteObject(copy);
      return;
    }
    // The window now uses the new copy; the one it replaces is no longer selected anywhere.
    ReleaseParentFontCopy();
    ParentFontCopy_ = copy;
  } else {
    if (Handle_) SendMessageA(Handle_, WM_SETFONT, reinterpret_cast<WPARAM>(g_saved_font), TRUE);
    if (watch.Alive()) ReleaseParentFontCopy();
  }
}

void TControl::ParentColor(int value) {
  // Reading through BrushHandle() makes a pending brush first, so a Color written just before is
  // saved too.
  if (++g_parent_color_calls == 1) g_have_saved_brush = ReadBrush(BrushHandle(), &g_saved_brush);
  ParentColor_ = value;
  if (value) {
    LOGBRUSH lb;
    if (Parent_ && ReadBrush(Parent_->BrushHandle(), &lb)) BrushHandle(Parent_->BrushHandle());
  } else if (g_have_saved_brush) {
    HBRUSH saved = CreateBrushIndirect(&g_saved_brush);
    BrushHandle(saved);
    // The setter took its own copy, so this temporary brush has to be deleted here.
    DeleteObject(saved);
  }
}

// A brush still to be made is a solid brush of Color_, so its colour is Color_ itself.
COLORREF TControl::Color() {
  LOGBRUSH lb;
  if (Handle_ && !BrushPending_ && ReadBrush(BrushHandle_, &lb)) Color_ = lb.lbColor;
  return Color_;
}

void TControl::Color(COLORREF value) {
  Color_ = value;
  if (BrushHandle_) DeleteObject(BrushHandle_);
  BrushHandle_ = nullptr;
  // Several Color writes between two reads of the brush create just one brush.
  BrushPending_ = true;
  Invalidate();
}

HBRUSH TControl::BrushHandle() const {
  if (BrushPending_) {
    // Cleared before the attempt, so a failed creation gives null and is not repeated on each
    // read.
    BrushPending_ = false;
    BrushHandle_ = CreateSolidBrush(Color_);
  }
  return BrushHandle_;
}

void TControl::BrushHandle(HBRUSH value) {
  LOGBRUSH lb;
  if (!ReadBrush(value, &lb)) return;
  Color_ = lb.lbColor;
  // Copied before the old brush is deleted, so the control's own brush may be passed in.
  HBRUSH copy = CreateBrushIndirect(&lb);
  if (BrushHandle_) DeleteObject(BrushHandle_);
  BrushHandle_ = copy;
  // Cancels a pending Color, which would otherwise replace this brush at the next read.
  BrushPending_ = false;
  Invalidate();
}

void TControl::TabStop(int value) {
  TabStop_ = value;
  if (!Handle_) return;
  LONG style = GetWindowLongA(Handle_, GWL_STYLE);
  style = value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
  SetWindowLongA(Handle_, GWL_STYLE, style);
}

void TControl::TabOrder(int value) {
  if (value == TabOrder_ || !Parent_ || value < 0 || value >= Parent_->ControlCount()) return;
  const int mine = Parent_->IndexOf(this);
  if (mine < 0) return;
  TabOrder_ = value;
  // An exchange, not a shift: with A, B, C listed, giving C the place 0 yields C, B, A.
  std::swap(Parent_->Controls_[static_cast<size_t>(mine)],
            Parent_->Controls_[static_cast<size_t>(value)]);
}

int TControl::Enabled() {
  if (Handle_) Enabled_ = IsWindowEnabled(Handle_) ? 1 : 0;
  return Enabled_;
}

void TControl::Enabled(int value) {
  Enabled_ = value;
  if (Handle_) EnableWindow(Handle_, value != 0);
}

void TControl::Visible(int value) {
  Visible_ = value;
  if (Handle_) ShowWindow(Handle_, value);
}

void TControl::Hint(const std::string& value) {
  Hint_ = value;
  if (!Handle_) return;
  // A tooltip made now gets the new text with its tool.
  if (!ToolTipHandle_) {
    if (!Hint_.empty()) EnsureToolTip();
    return;
  }
  // With a text pointer set, TTM_GETTOOLINFOA would copy the old text into that buffer.
  ToolInfo_.lpszText = nullptr;
  SendMessageA(ToolTipHandle_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ToolInfo_));
  // Points into Hint_'s own buffer, so it must be set again after each change of Hint_, which may
  // move that buffer.
  ToolInfo_.lpszText = &Hint_[0];
  SendMessageA(ToolTipHandle_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ToolInfo_));
}

void TControl::ShowHint(int value) {
  ShowHint_ = value;
  if (!Handle_) return;
  if (ToolTipHandle_)
    SendMessageA(ToolTipHandle_, TTM_ACTIVATE, static_cast<WPARAM>(value), 0);
  else
    ToolInactive_ = value == 0;
}

TControl* TControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) return nullptr;
  return Controls_[static_cast<size_t>(index)];
}

void TControl::UpdateBounds(const RECT& rect) {
  Left_ = rect.left;
  Top_ = rect.top;
  Width_ = rect.right - rect.left;
  Height_ = rect.bottom - rect.top;
}

// --- children list ---------------------------------------------------------------------------

int TControl::IndexOf(TControl* child) const {
  auto it = std::find(Controls_.begin(), Controls_.end(), child);
  return it == Controls_.end() ? -1 : static_cast<int>(it - Controls_.begin());
}

void TControl::AddControl(TControl* child) {
  // Refusing duplicates keeps one ListedBy_ entry per holder, which the single Erase on removal
  // counts on.
  if (IndexOf(child) >= 0) return;
  Controls_.push_back(child);
  if (child) child->ListedBy_.push_back(this);
}

void TControl::InsertControl(int index, TControl* child) {
  // The end position is refused as well: with 3 entries, 0 to 2 are valid, and an empty list
  // accepts none. AddControl appends.
  if (IndexOf(child) >= 0 || index < 0 || index >= ControlCount()) return;
  Controls_.insert(Controls_.begin() + index, child);
  if (child) child->ListedBy_.push_back(this);
}

void TControl::RemoveControl(TControl* child) {
  const int index = IndexOf(child);
  if (index < 0) return;
  Controls_.erase(Controls_.begin() + index);
  // Only the listing ends here; Parent_ and any names pointing at the child stay.
  if (child) Erase(child->ListedBy_, this);
}

}  // namespace casement
