/// @class casement::TControl
/// TControl: the record every control class of the library begins with.
///
/// The record mirrors its window's state (text, styles, bounds, colours, flags), so a control can
/// be configured before its window exists. Once the window exists, most getters refresh the mirror
/// from the window and most setters push the new value to the window at once.
///
/// Lifetime: a control owns its window, its tooltip window, its background brush and the font copy
/// made while ParentFont is on. Parent, ActiveControl, CaptureControl and the Controls entries are
/// non-owning; whichever of parent and child dies first, the links are cleared from both sides: a
/// dying control leaves every Controls list that holds it (its parent's, the one the ParentHandle
/// setter or the application's AddControl put it in) and clears every ActiveControl and
/// CaptureControl that points at it, whichever control holds it; every control whose Parent it is
/// gets a null Parent, whether it was listed or not (a Parent given to the constructor, a failed
/// creation). A control that leaves its parent is no longer the ActiveControl or CaptureControl of
/// any control except its new parent and that parent's ancestors.
///
/// Any operation here that sends a message to a window may run event handlers, which may free this
/// control or any other: such operations watch the objects they touch afterwards
/// (core/control_watch.h) and stop when one is gone.
/// @ingroup core
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/message.h"
#include "core/user_handle.h"

namespace casement {
/// @addtogroup core
/// @{

/// The size of a TOOLINFOA up to lParam, the form the library registers its tools in: the value of
/// TTTOOLINFOA_V2_SIZE, whose SDK macro does arithmetic on a null pointer (undefined behaviour,
/// which Clang's checks turn into a trap).
constexpr UINT kToolInfoSize = offsetof(TTTOOLINFOA, lParam) + sizeof(LPARAM);

struct TWindowClass;
class TTimer;

class TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A record without window, from its class name (a library class such as "TForm", or a system
  /// class), the system class it superclasses (empty for none), its text, bounds in the parent's
  /// client coordinates, window styles and parent. The window is made by CreateWnd, or when the
  /// control is given a parent.
  TControl(const std::string& className, const std::string& classAncestor, const std::string& text,
           int left, int top, int width, int height, DWORD style, DWORD exStyle, TControl* parent);
  /// Attaches a record to an existing window of any class, filled from the window. It does not
  /// bind the object to the window. An invalid handle shows "Invalid window handle." and leaves
  /// every member zero.
  explicit TControl(HWND window);
  /// Leaves every Controls list that holds it, clears the Parent of its children, then destroys the
  /// window (its object slot released first, so no message of the dying window reaches this
  /// object; see EndWindow for a window inside its own notification), the tooltip window, the brush
  /// and the ParentFont copy.
  ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  /// The class name, "TControl".
  static std::string TypeName() { return "TControl"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// Design mode: while it is on, the mouse and keyboard messages of the control's window go to its
  /// parent (MSG_DESIGN_MOUSE, MSG_DESIGN_KEY; see IsDesignMessage), for a form designer.
  int DesignMode() const { return DesignMode_; }
  void DesignMode(int value);  // also on every descendant
  /// Whether painting goes to a memory bitmap that is copied to the window afterwards (a form's
  /// OnPaint).
  int DoubleBuffered() const { return DoubleBuffered_; }
  void DoubleBuffered(int value);  // CS_HREDRAW | CS_VREDRAW on the window's class
  /// The window class the control's window is made with.
  std::string ClassName() const { return ClassName_; }
  void ClassName(const std::string& value) { ClassName_ = value; }
  /// The system class the window class superclasses (empty for none).
  std::string ClassAncestor() const { return ClassAncestor_; }
  void ClassAncestor(const std::string& value) { ClassAncestor_ = value; }
  DWORD ExStyle();  // GetWindowLongA(GWL_EXSTYLE)
  /// SetWindowLongA(GWL_EXSTYLE) when the window exists; stored otherwise.
  void ExStyle(DWORD value);
  DWORD Style();  // GetWindowLongA(GWL_STYLE)
  /// SetWindowLongA(GWL_STYLE) when the window exists; stored otherwise.
  void Style(DWORD value);
  std::string Text();  // GetWindowTextA
  /// SetWindowTextA when the window exists; stored otherwise.
  void Text(const std::string& value);
  /// Where the parent's Realign docks the control: 0 nowhere (it keeps its bounds), 1 left, 2
  /// right, 3 top, 4 bottom, 5 the client area that remains.
  int Align() const { return Align_; }
  void Align(int value);  // realigns the parent
  int Left();             // window rectangle in the parent's client coordinates
  void Left(int value);   // MoveWindow with the stored bounds
  /// The window rectangle's top edge in the parent's client coordinates; writing moves the window.
  int Top();
  void Top(int value);
  /// The window's width; writing resizes the window.
  int Width();
  void Width(int value);
  /// The window's height; writing resizes the window.
  int Height();
  void Height(int value);
  int ClientWidth();  // GetClientRect
  /// Does nothing: the client area follows the bounds.
  void ClientWidth(int) {}
  /// The client area's height (GetClientRect); writing does nothing.
  int ClientHeight();
  void ClientHeight(int) {}
  HWND ParentHandle();  // GetParent
  /// Gives the window another parent window (SetParent): the control leaves the Controls of the old
  /// parent window's object and joins those of the new one's. A handle that is no window shows
  /// "Invalid window handle." and changes nothing.
  void ParentHandle(HWND value);
  /// The parent control (non-owning), null for none.
  TControl* Parent() const { return Parent_; }
  void Parent(TControl* value);  // re-parents; creates the window when there is none
  /// Whether the control takes its parent's brush: writing non-zero copies the parent's
  /// BrushHandle, writing zero gives back the brush it had before.
  int ParentColor() const { return ParentColor_; }
  void ParentColor(int value);
  /// A number for the application's own use; the library never reads it.
  int Tag() const { return Tag_; }
  void Tag(int value) { Tag_ = value; }
  /// Whether the window uses a copy of its parent window's font (WM_GETFONT of the parent, then
  /// WM_SETFONT); writing zero gives back the font it had before.
  int ParentFont() const { return ParentFont_; }
  void ParentFont(int value);
  /// The child that has or last had the focus (non-owning; cleared when that control dies).
  TControl* ActiveControl() const { return ActiveControl_; }
  void ActiveControl(TControl* value) { Name(ActiveControl_, value); }
  COLORREF Color();            // the colour of BrushHandle
  void Color(COLORREF value);  // new solid brush (made when first read), repaint
  /// The background brush, owned by the control. The brush of a Color write is made on the first
  /// read (CreateSolidBrush(Color)), so a control whose background is never painted makes none.
  HBRUSH BrushHandle() const;
  void BrushHandle(HBRUSH value);  // takes a copy; the given brush stays the caller's
  /// Whether the control takes part in tabbing.
  int TabStop() const { return TabStop_; }
  void TabStop(int value);  // WS_TABSTOP on the window (Style is not changed)
  /// The control's place in its parent's Controls, which is the tab order; another value in range
  /// exchanges places with the control there, a value outside is refused.
  int TabOrder() const { return TabOrder_; }
  void TabOrder(int value);  // exchanges places in the parent's Controls
  int Enabled();             // IsWindowEnabled
  void Enabled(int value);   // EnableWindow
  /// The last value written: non-zero shows the window. Writing passes the value to ShowWindow as
  /// it stands, so a show command (SW_SHOWNORMAL, ...) may be given.
  int Visible() const { return Visible_; }
  void Visible(int value);  // ShowWindow(window, value): a flag or a show command
  /// The tooltip text.
  std::string Hint() const { return Hint_; }
  void Hint(const std::string& value);  // TTM_UPDATETIPTEXTA
  /// Whether the tooltip shows.
  int ShowHint() const { return ShowHint_; }
  void ShowHint(int value);  // TTM_ACTIVATE
  /// The index in the parent's Controls that UpdateZOrder places the window behind.
  int ZOrder() const { return ZOrder_; }
  void ZOrder(int value) { ZOrder_ = value; }
  /// The control's window; null while there is none. Writing only changes the record.
  HWND Handle() const { return Handle_; }
  void Handle(HWND value) { Handle_ = value; }
  /// The tooltip window; writing does nothing. The tooltip of a window that CreateWnd made is
  /// made when it is first needed: when Hint holds a text (at CreateWnd, or later when Hint is
  /// written) or when this getter or ToolInfo is read. Until then the window holds no tooltip
  /// window, and a ShowHint written meanwhile is applied to the tooltip as it is made. The tool is
  /// described (ToolInfo) when CreateWnd runs, as if the tooltip had been made then. A window
  /// bound by run-time creation has no tooltip, as before: the getter returns null for it.
  HWND ToolTipHandle();
  void ToolTipHandle(HWND) {}
  /// The tool as registered with the tooltip: uFlags is TTF_IDISHWND alone. Without TTF_SUBCLASS
  /// the common controls do not subclass the window (which would cost a window-property lookup on
  /// each of its messages); the class window procedure relays the window's mouse messages to the
  /// tooltip with TTM_RELAYEVENT instead, while Hint is not empty (a tool without text never
  /// shows).
  const TOOLINFOA& ToolInfo();
  /// The number of entries in Controls; writing does nothing.
  int ControlCount() const { return static_cast<int>(Controls_.size()); }
  void ControlCount(int) {}
  TControl* Controls(int index) const;  // null outside [0, ControlCount)
  /// The number of timers in the registry; writing does nothing.
  int TimerCount() const { return static_cast<int>(Timers_.size()); }
  void TimerCount(int) {}
  TTimer* Timers(int index) const;  // null outside [0, TimerCount)
  /// How CreateWnd treats the window.
  int CreationFlags() const { return CreationFlags_; }
  void CreationFlags(int value) { CreationFlags_ = value; }  // bit 0: the window exists already
  /// The control identifier of the child window (GWL_ID); CreateWnd numbers a control whose ID is 0
  /// after its parent's controls.
  int ID() const { return ID_; }
  void ID(int value) { ID_ = value; }
  /// The child that receives the form's left-button releases and mouse moves while it is set
  /// (non-owning; cleared when that control dies).
  TControl* CaptureControl() const { return CaptureControl_; }
  void CaptureControl(TControl* value) { Name(CaptureControl_, value); }

  /// Sets Left, Top, Width, Height from a rectangle without moving the window.
  void UpdateBounds(const RECT& rect);

  //@}
  // --- children list (neither creates nor destroys windows, nor realigns) ---------------------
  /// @name Children list
  /// (neither creates nor destroys windows, nor realigns)
  //@{

  /// The index of child in Controls, or -1.
  int IndexOf(TControl* child) const;
  /// Appends child to Controls unless it is listed already.
  void AddControl(TControl* child);
  /// Inserts child before the entry at index; an index outside the entries or a child listed
  /// already is refused.
  void InsertControl(int index, TControl* child);
  /// Takes child out of Controls; a child not listed is ignored.
  void RemoveControl(TControl* child);

  //@}
  // --- timer registry (timers/timer.h) -------------------------------------------------------
  /// @name Timer registry
  /// (timers/timer.h)
  /// TimerCount and Timers list the registered timers in the order they joined. A dying control
  /// stops and detaches every timer still registered with it, destroying those AddTimer made,
  /// before anything else.
  //@{

  /// Creates, registers and, when `enabled` is non-zero, arms a timer that the registry owns. An
  /// identifier already in the registry shows "The timer <id> exists. Try another Id." and adds
  /// nothing.
  void AddTimer(int id, int interval, int enabled);
  /// Stops and unregisters the timer with this identifier, and destroys it when AddTimer made it
  /// (a timer the application made stays the application's). An unknown identifier does nothing.
  void RemoveTimer(int id);
  /// Adds a timer (the same duplicate box and refusal); it leaves any other registry, this control
  /// becomes its Owner, and it is armed when enabled. Null is ignored.
  void RegisterTimer(TTimer* timer);
  /// Stops the timer and drops it from the registry without destroying it. Null or a timer that is
  /// not in this registry is ignored.
  void UnregisterTimer(TTimer* timer);
  /// WM_TIMER: calls the OnTimer of the enabled registered timer whose ID is `id`. The handler may
  /// free the timer, this control or any window: nothing is touched after it returns.
  void DispatchTimer(UINT_PTR id);

  //@}
  // --- window creation and parenting ---------------------------------------------------------
  /// @name Window creation and parenting
  //@{

  void CreateWnd();      // plain window, MDI client or MDI child, from the members
  void DestroyWnd();     // for controls the application owns
  void RecreateWnd();    // a window-owned object is owned by the new window
  /// tooltips_class32 window, tool added with TTM_ADDTOOLA, at once (CreateWnd defers it: see
  /// ToolTipHandle)
  void CreateToolTip();
  /// Focuses and returns the next tab stop after `current` among its siblings whose window is
  /// enabled and visible, or null (also when the focus messages freed that control).
  TControl* FocusNext(TControl* current);
  /// The system's ClientToScreen for the window; without a window the point is left as it is.
  void ClientToScreen(POINT& point) const;
  /// The system's ScreenToClient for the window; without a window the point is left as it is.
  void ScreenToClient(POINT& point) const;
  void Repaint();       // RedrawWindow(RDW_INVALIDATE | RDW_ERASE), then Update
  void Invalidate();    // InvalidateRect(window, null, TRUE)
  void Update();        // UpdateWindow
  void BringToFront();  // BringWindowToTop
  void UpdateZOrder();  // behind Parent.Controls(ZOrder)
  /// The system's SetFocus for the window, when there is one.
  void SetFocus();

  //@}
  // --- layout ---------------------------------------------------------------------------------
  /// @name Layout
  //@{

  /// Docks the children by Align to the client area (a tab control's display area for tab
  /// controls): top, bottom, left, right, then client children. It allocates nothing: each pass
  /// walks Controls itself. The moves run the children's handlers; a pass goes on with the children
  /// still listed when a handler removed or freed some, and stops when this control is freed.
  void Realign();

  //@}
 protected:
  /// Each control class's constructor records the description of its own class (TForm:
  /// TForm::WindowClass). A class window procedure hands messages only to objects that recorded it:
  /// an object of another class whose ClassName names the class (a plain TControl named "TForm")
  /// is refused, and the window it was creating fails to be created.
  void RecordClass(const TWindowClass& cls) { Class_ = &cls; }
  /// Ends a window already detached from its object: DestroyWindow, unless the window or one of
  /// its descendants is inside a notification of its own (TControlWatch::kNotifying); that window
  /// is hidden and closes itself (a posted WM_CLOSE, which the detached window passes to its
  /// system procedure) once the system code has returned from the notification.
  static void EndWindow(HWND window);

 private:
  friend struct TWindowClass;
  friend class TControlWatch;

  /// Arms the enabled registered timers, once the window exists (creation, run-time binding).
  void ArmTimers();
  /// The destructor's part: stops and detaches every registered timer, destroying those AddTimer
  /// made.
  void ReleaseTimers();

  void MoveToBounds();
  void ApplyStyle(int index, DWORD value);
  void SetParentLink(TControl* parent);
  void LeaveLists();
  void DropLinksTo(TControl* dying);
  /// Clears ActiveControl and CaptureControl where they point at `named`.
  void DropNamesOf(const TControl* named);
  /// Points ActiveControl_ or CaptureControl_ (the slot) at value, keeping value's NamedBy_.
  void Name(TControl*& slot, TControl* value);
  /// Every control naming this one that is neither `parent` nor one of its ancestors stops naming
  /// it (null: every one).
  void DropNamesOutside(const TControl* parent);
  void ReleaseParentFontCopy();
  /// CreateWnd's tooltip step: the old tooltip goes, the tool is described, and the tooltip is
  /// made only when Hint has a text.
  void PrepareToolTip();
  /// Makes the described tooltip when the window wants one and has none yet; false when a handler
  /// run by its creation freed this control.
  bool EnsureToolTip();
  /// The tooltip window and its tool, from ToolInfo_ and the current Hint.
  bool MakeToolTip();

  int DesignMode_ = 0;
  int DoubleBuffered_ = 0;
  std::string ClassName_;
  std::string ClassAncestor_;
  DWORD ExStyle_ = 0;
  DWORD Style_ = 0;
  std::string Text_;
  int Align_ = 0;
  int Left_ = 0;
  int Top_ = 0;
  int Width_ = 0;
  int Height_ = 0;
  int ClientWidth_ = 0;
  int ClientHeight_ = 0;
  HWND ParentHandle_ = nullptr;
  TControl* Parent_ = nullptr;
  int ParentColor_ = 0;
  int Tag_ = 0;
  int ParentFont_ = 0;
  TControl* ActiveControl_ = nullptr;
  COLORREF Color_ = 0;
  mutable HBRUSH BrushHandle_ = nullptr;
  /// A Color write left the solid brush of Color_ to be made by BrushHandle().
  mutable bool BrushPending_ = false;
  int TabStop_ = 0;
  int TabOrder_ = 0;
  int Enabled_ = 0;
  int Visible_ = 0;
  std::string Hint_;
  int ShowHint_ = 0;
  int ZOrder_ = 0;
  HWND Handle_ = nullptr;
  HWND ToolTipHandle_ = nullptr;
  TOOLINFOA ToolInfo_{};
  /// The window was made by CreateWnd, so it has a tool: the tooltip is made on demand.
  bool ToolWanted_ = false;
  /// ShowHint switched the tool's tooltip off (TTM_ACTIVATE FALSE) while it was not made yet.
  bool ToolInactive_ = false;
  std::vector<TControl*> Controls_;
  std::vector<TTimer*> Timers_;
  int CreationFlags_ = 0;
  int ID_ = 0;
  TControl* CaptureControl_ = nullptr;

  /// The font copy this control's window uses while ParentFont is on; owned.
  HFONT ParentFontCopy_ = nullptr;
  /// The other side of the links: the controls whose Controls list holds this one, and the controls
  /// whose Parent this one is. A dying control uses them to leave no pointer to itself behind.
  std::vector<TControl*> ListedBy_;
  std::vector<TControl*> ChildLinks_;
  /// The controls whose ActiveControl or CaptureControl is this one, once per name.
  std::vector<TControl*> NamedBy_;
  /// The class description recorded by the constructor of the object's class (RecordClass).
  const TWindowClass* Class_ = nullptr;
  /// Watch bookkeeping (core/control_watch.h): how many watches are on this object, how many of
  /// them hold it, and the class that frees it once the last hold ends, when its window released
  /// it meanwhile.
  int WatchCount_ = 0;
  int HoldCount_ = 0;
  const TWindowClass* PendingFree_ = nullptr;
  /// Set by run-time creation: the window owns this object (and carries the class-name property).
  bool OwnedByWindow_ = false;
};

/// @}
}  // namespace casement
