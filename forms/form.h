/// @class casement::TForm
/// TForm: the library's top-level window. A TControl with a menu bar, a popup menu, a window icon,
/// a font for its children, a mouse cursor, a canvas for painting, border, position, stay-on-top
/// and transparency settings, a modal result and event slots. Its window class "TForm" is
/// registered at start-up.
///
/// A form made by code outlives its window; a form that run-time creation made for a "TForm"
/// window is owned by that window and freed on its WM_DESTROY.
///
/// Messages the handler acts on (every other one gets DefWindowProcA):
/// <pre>
///   binding      WM_CREATE (binds, sends the big icon), MSG_LINKED (system menu, menu bar,
///                OnCreate). A child window (WS_CHILD) gets no big icon from either: it has
///                nowhere to show one, and each WM_SETICON makes the system rebuild the window's
///                small icon. A window that has the big icon already is not sent it again. A
///                top-level window gets its menu bar here; a child window's bar, which it cannot
///                show, is made only when needed (TMenu).
///   closing      WM_CLOSE (close protocol: OnClose chooses 0 keep, 1 close, 2 minimise, 3 hide;
///                closing an application window posts WM_QUIT), WM_DESTROY (takes the menu bar
///                off, frees a window-owned form)
///   layout       WM_SIZE (bounds, Realign, OnResize), WM_SHOWWINDOW (WindowState, OnShow,
///                OnHide, layered opacity), WM_SYSCOMMAND (WindowState)
///   painting     WM_PAINT (OnPaint, plain or double-buffered), WM_ERASEBKGND (the form's brush)
///   commands     WM_COMMAND (OnCommand first; unless it handled the message: from a menu (high
///                word 0) or a shortcut (high word 1) the OnClick of the item with that command
///                in Menu, PopupMenu or a control's popup menu, unless the item or an item above
///                it is disabled; the modal button rule, MSG_COMMAND to the child; then
///                DefWindowProcA), WM_NOTIFY (OnNotify first; unless handled: MSG_NOTIFY to the
///                control that sent it, whose answer is the result; a library control whose class
///                does not act on that code, such as a list view without handlers for it, gets
///                nothing and the result is 0, the answer its system procedure would give: a
///                departure from reflecting every notification, which halves the messages of
///                filling a list view), WM_CTLCOLOR* (MSG_CTLCOLOR),
///                WM_HSCROLL / WM_VSCROLL (MSG_HSCROLL / MSG_VSCROLL to a scroll bar, OnScroll)
///   focus        WM_ACTIVATE (the starting focus, below; OnActivate, OnDeactivate), WM_SETFOCUS
///                (the same), WM_NEXTDLGCTL (lParam non-zero: focus to the window in wParam;
///                otherwise to the next tab stop, or with wParam non-zero the previous one),
///                DM_GETDEFID (DC_HASDEFID and the default button's identifier), WM_GETDLGCODE
///                (DLGC_WANTTAB), WM_CHAR (Tab, Shift+Tab backwards, moves the focus in tab order
///                and ActiveControl follows it; space clicks an active button that is enabled and
///                visible; OnKeyPress)
///   mnemonics    WM_MENUCHAR outside popup menus (Alt and a character no menu item took):
///                offered to the controls as MSG_MNEMONIC; taken, the menu closes; otherwise,
///                and in popup menus, the mnemonic of an owner-drawn entry of the form's menus
/// </pre>
///
/// The starting focus, whenever the form is activated or gets the focus: ActiveControl when its
/// window is enabled and visible, else the first enabled, visible tab stop in tab order. ShowModal
/// begins every showing from the control the application named with ActiveControl (on the form),
/// not from the one the focus last went to.
///
/// Dialog keys: every message loop of the library (Application.Run, ProcessMessages, ShowModal)
/// hands the key messages of windows on a form to the form first, before TranslateMessage:
/// <pre>
///   Tab, Shift+Tab   the next / previous enabled, visible tab stop in tab order, wrapping around
///                    (raw child windows too, in their z-order place; containers with
///                    WS_EX_CONTROLPARENT give their children in their place); an edit that is
///                    reached gets its text selected
///   arrows           the next / previous enabled, visible window of the focused control's group
///                    (WS_GROUP starts a group); an automatic radio button reached is checked
///   Enter            clicks the focused push button, else the Default button (TButton::Default)
///   Esc              clicks the Cancel button (TButton::Cancel); without one a modal form takes
///                    ModalResult 2 and closes (WM_CLOSE); a modeless form lets the key through
///   Alt+letter       the button or label whose caption has that mnemonic ("&Name") after the
///                    focus: a push button is clicked, a check box or radio button focused and
///                    clicked, a label ("Static", or a group box) gives the focus to the next tab
///                    stop after it. The letter alone does the same while the focused control
///                    takes no characters (WM_GETDLGCODE without DLGC_WANTCHARS).
/// </pre>
/// A control that asks for a key in its WM_GETDLGCODE answer keeps it: DLGC_WANTMESSAGE (every
/// key; a multi-line edit), DLGC_WANTTAB, DLGC_WANTARROWS, DLGC_WANTCHARS. Clicks go to the
/// button's parent as WM_COMMAND BN_CLICKED, as the system's dialogs send them; a key that finds
/// nothing to do goes on to the focused window.
/// <pre>
///   keyboard     WM_KEYDOWN (OnKeyDown), WM_KEYUP (OnKeyUp)
///   mouse        WM_LBUTTONDOWN / UP, WM_RBUTTONDOWN (PopupMenu) / UP, WM_MBUTTONDOWN / UP
///                (OnMouseDown, OnMouseUp), WM_MOUSEMOVE (OnMouseMove), WM_MOUSEWHEEL
///                (OnMouseWheel); left releases and moves go to CaptureControl when it is set
///   cursor       WM_SETCURSOR (Cursor over the client area), WM_CANCELMODE (releases the
///                capture), WM_NCLBUTTONDOWN and WM_ENTERMENULOOP (CancelMode)
///   timers       WM_TIMER (the registered timer of that identifier, then OnTimer)
///   owner draw   WM_MEASUREITEM, WM_DRAWITEM (the form's owner-drawn menu entries, whose item
///                data is an item of Menu or PopupMenu, drawn with the mnemonic underlined unless
///                the system hides keyboard cues and the shortcut right-aligned; any other menu
///                entry gets DefWindowProcA; a control's items get MSG_OWNERDRAW), WM_MENUCHAR
///                (the entry of Menu's or PopupMenu's menus whose mnemonic is the key runs)
/// </pre>
/// WM_NOTIFY, WM_MEASUREITEM and WM_DRAWITEM without their structure (lParam 0) change nothing:
/// the first answers 0, the other two get DefWindowProcA.
/// Events: OnCreate, OnPaint, OnClose, OnActivate, OnDeactivate, OnResize, OnShow, OnHide,
/// OnTimer, OnScroll, OnMouseDown, OnMouseUp, OnMouseMove, OnMouseWheel, OnKeyPress, OnKeyDown,
/// OnKeyUp, OnCommand, OnNotify.
///
/// Any handler may delete the form or any control, or destroy any window: the handler code never
/// touches a freed object afterwards. A form deleted while it paints first takes the canvas
/// objects out of the paint's device contexts; a form deleted during its own modal loop leaves
/// its result to ShowModal.
/// @ingroup forms
#pragma once

#include <windows.h>

#include <string>

#include "collections/list.h"
#include "core/control.h"
#include "core/message.h"
#include "core/linking.h"
#include "designer/designer.h"
#include "graphics/control_canvas.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/icon.h"
#include "menus/menu.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup forms
/// @{

struct TWindowClass;

class TForm : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A form without window: WS_EX_CONTROLPARENT, WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS |
  /// WS_CLIPCHILDREN (no WS_POPUP until BorderStyle is written), 350 x 250, the button-face
  /// colour, enabled, border style 3 (sizeable), opacity 254. Menu and PopupMenu own their native
  /// menus from here on.
  TForm();
  /// Frees Designer, then Cursor, Font, Icon, PopupMenu, Menu and Canvas go; the control part
  /// destroys the window last.
  ~TForm();

  /// The class name, "TForm".
  static std::string TypeName() { return "TForm"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The deferred-position batch of the running modal loop.
  HDWP DeferHandle() const { return DeferHandle_; }
  void DeferHandle(HDWP value) { DeferHandle_ = value; }
  /// Read: with a window, -1 when it has WS_EX_APPWINDOW, else 0. Write non-zero: this form gets
  /// WS_EX_APPWINDOW and every other library top-level window of the thread loses it; zero only
  /// stores.
  int MainForm();
  void MainForm(int value);
  /// Last known show state (SW_*). Writing shows the window with it when it is visible.
  int WindowState() const { return WindowState_; }
  void WindowState(int value);
  /// 1 while ShowModal runs its loop.
  int Modal() const { return Modal_; }
  void Modal(int value) { Modal_ = value; }
  /// Non-zero: WS_EX_LAYERED; the opacity is applied when the form is shown.
  int AlphaBlend() const { return AlphaBlend_; }
  void AlphaBlend(int value);
  /// Opacity given to SetLayeredWindowAttributes on showing (low 8 bits); above 254 stores 254.
  /// Writing redraws the window; the value takes effect the next time the form is shown.
  int AlphaBlendValue() const { return AlphaBlendValue_; }
  void AlphaBlendValue(int value);
  /// 0 none, 1 single, 2 dialog, 3 sizeable, 4 sizeable tool window, 5 tool window; any other
  /// value is stored as 3. Writing replaces ExStyle and Style, then UpdateSystemMenu.
  int BorderStyle() const { return BorderStyle_; }
  void BorderStyle(int value);
  /// 0 normal, 1 stay on top (WS_EX_TOPMOST and SetWindowPos(HWND_TOPMOST)); any other value is 0.
  /// 0 only clears the style bit, which the system ignores for WS_EX_TOPMOST: a window once on top
  /// stays there.
  int FormStyle() const { return FormStyle_; }
  void FormStyle(int value);
  /// 1 or -1: DS_CENTER and moved to the centre of the screen; any other value: no DS_CENTER and
  /// moved to Left, Top. Without a window only the style changes.
  int Position() const { return Position_; }
  void Position(int value);
  /// Result of the last modal loop, from the "ModalResult" property of the clicked button.
  int ModalResult() const { return ModalResult_; }
  void ModalResult(int value) { ModalResult_ = value; }
  /// The control with the focus, as TControl keeps it. Written here, through the form, it is also
  /// the application's choice of the control every ShowModal starts from (while that control stays
  /// among the form's descendants); the library's own tracking of the focus writes it through
  /// TControl and is not such a choice.
  TControl* ActiveControl() const { return TControl::ActiveControl(); }
  void ActiveControl(TControl* value);

  IDesigner* Designer = nullptr;  // owned
  /// Font, pen and brush selected for OnPaint.
  TControlCanvas Canvas;
  /// The menu bar; its Images and Font serve the owner-drawn entries.
  TMenu Menu;
  /// Shown on a right-button press.
  TPopupMenu PopupMenu;
  /// The big window icon (WM_SETICON); re-sent on every change. Its default system icon is loaded
  /// when first read.
  TIcon Icon;
  /// Sent (WM_SETFONT) to the children whose ParentFont is on, on every change.
  TFont Font;
  /// Set while the mouse is over the client area.
  TCursor Cursor;

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Adapts the system menu and the big icon to BorderStyle: a dialog border (2) loses the task
  /// list, size, minimise, maximise and restore entries and the big icon, and the "TForm" class
  /// gains CS_BYTEALIGNWINDOW | CS_SAVEBITS (for all its windows); any other border gets the big
  /// icon, unless the window is a child window or has that icon already.
  void UpdateSystemMenu();
  /// The library objects bound to the thread's top-level windows, in EnumThreadWindows order,
  /// collected afresh into the form's own list on every call.
  TList& ThreadWindowObjects();

  /// Shows the form, disables every other enabled library top-level window of the thread and
  /// dispatches the thread's messages until the form is hidden, closed or its window is gone; then
  /// enables again exactly the windows it disabled, puts every window back where it was and
  /// returns ModalResult. A visible form returns 0 at once. Each loop keeps its state on its own
  /// stack frame, so loops nest (also the same form shown modally again from inside its loop). The
  /// loop waits (WaitMessage) while the queue is empty. A WM_QUIT posted to a window with
  /// WS_EX_APPWINDOW sends that window WM_CLOSE and ends the loop; any other WM_QUIT ends the loop
  /// and is posted again (PostQuitMessage with its exit code) once the loop is over, so the loops
  /// outside end too.
  int ShowModal();
  /// Visible := SW_SHOWNORMAL unless the form is visible already.
  void Show();
  /// Visible := SW_HIDE when Visible is SW_SHOWNORMAL (1); otherwise nothing.
  void Hide();
  /// WM_CLOSE (the close protocol) when Visible is SW_SHOWNORMAL (1); otherwise nothing.
  void Close();
  /// A bracket like ShowModal's outside a loop: a deferred-position batch (DeferHandle) holding
  /// every window's place, and the other windows disabled (the form itself enabled, should an
  /// outer modal loop have disabled it); then every other window enabled and all put back.
  void DisableThreadWindows();
  /// Ends the bracket DisableThreadWindows began: enables the windows it disabled and puts every
  /// window back in its place.
  void EnableThreadWindows();

  /// The accelerator table of the shortcuts of Menu's and PopupMenu's entries (shown, with a
  /// command, without sub-menu), built when first needed and rebuilt after shortcuts changed
  /// (MenuShortCutVersion); null when no entry has one. Application.Run and every modal loop
  /// translate the key presses of the active form through it (TranslateShortCut).
  HACCEL ShortCutTable();
  /// The table of the form bound to a "TForm" window, or null for any other window.
  static HACCEL ShortCutTable(HWND window);

  /// WM_CANCELMODE to every descendant of the control, depth first.
  static void CancelMode(TControl* control);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers the form window class under `name` unless the module has it; a failure shows
  /// "Can not register class." with the system's reason.
  static void RegisterWindowClass(const std::string& name);
  /// The window procedure of the "TForm" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TForm* form, TMessage& message);
  static void DefaultHandler(TMessage& message);  // DefWindowProcA
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;                // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// The form's window was made and bound to the form (MSG_LINKED).
  void (*OnCreate)(TForm* sender) = nullptr;
  /// dc: the paint context, or with DoubleBuffered a memory context copied to it afterwards.
  void (*OnPaint)(TForm* sender, HDC dc) = nullptr;
  /// *action is 1 on entry: 0 keep the form, 1 close it, 2 minimise it, 3 hide it.
  void (*OnClose)(TForm* sender, int* action) = nullptr;
  /// The form was activated (WM_ACTIVATE), after the focus went to its starting control.
  void (*OnActivate)(TForm* sender) = nullptr;
  /// The form was deactivated (WM_ACTIVATE with WA_INACTIVE).
  void (*OnDeactivate)(TForm* sender) = nullptr;
  /// The form's size changed (WM_SIZE), after Realign.
  void (*OnResize)(TForm* sender) = nullptr;
  /// The form is being shown (WM_SHOWWINDOW).
  void (*OnShow)(TForm* sender) = nullptr;
  /// The form is being hidden (WM_SHOWWINDOW).
  void (*OnHide)(TForm* sender) = nullptr;
  /// The timer identifier and the TIMERPROC of WM_TIMER (0 for the library's timers).
  void (*OnTimer)(TForm* sender, WPARAM id, LPARAM proc) = nullptr;
  /// Scroll code and the 16-bit position; the value left in *position is not used.
  void (*OnScroll)(TForm* sender, int code, int* position) = nullptr;
  /// button 0 left, 1 right, 2 middle; x, y unsigned 16-bit client coordinates; keys MK_*.
  void (*OnMouseDown)(TForm* sender, int button, int x, int y, int keys) = nullptr;
  /// A mouse button was released; the parameters as for OnMouseDown.
  void (*OnMouseUp)(TForm* sender, int button, int x, int y, int keys) = nullptr;
  /// The mouse moved over the client area (WM_MOUSEMOVE); x, y and keys as for OnMouseDown.
  void (*OnMouseMove)(TForm* sender, int x, int y, int keys) = nullptr;
  /// direction 1 away from the user, -1 towards, 0 none; x, y in screen coordinates.
  void (*OnMouseWheel)(TForm* sender, int direction, int x, int y, int keys) = nullptr;
  /// The low 8 bits of the character code.
  void (*OnKeyPress)(TForm* sender, char key) = nullptr;
  /// The virtual-key code, as a 16-bit value and as an integer.
  void (*OnKeyDown)(TForm* sender, WORD key, int code) = nullptr;
  /// A key was released (WM_KEYUP); the parameters as for OnKeyDown.
  void (*OnKeyUp)(TForm* sender, WORD key, int code) = nullptr;
  /// WM_COMMAND before the library's handling: the command or control identifier, the
  /// notification code (0 menu, 1 accelerator), the control's window (null for menus and
  /// accelerators). Setting *handled (0 on entry) non-zero skips the library's handling and
  /// answers 0.
  void (*OnCommand)(TForm* sender, int id, int code, HWND control, int* handled) = nullptr;
  /// WM_NOTIFY (with its NMHDR) before the library's handling. Setting *handled non-zero skips it
  /// and answers *result (0 on entry).
  void (*OnNotify)(TForm* sender, NMHDR* header, LRESULT* result, int* handled) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step, once the form has its window (made by code or at run time): Menu.Window and
  /// PopupMenu.Window become the form's window.
  void AttachWindow();
  struct PaintFrame;
  struct ModalFrame;

  /// form.cpp
  static void IconChanged(TIcon* icon);
  /// WM_SETICON(ICON_BIG, Icon) for WM_CREATE and UpdateSystemMenu, unless the window is a child
  /// window or has that big icon already.
  void GiveBigIcon(HWND window);
  static void FontChanged(TFont* font);

  /// form_messages.cpp
  void HandleCommand(TMessage& message);
  void HandleNotify(TMessage& message);
  void HandleClose(TMessage& message);
  void HandleDestroy(TMessage& message);
  /// Takes Menu's bar off the window when the window shows it.
  void DetachMenuBar(HWND window);
  void HandleSize(TMessage& message);
  void HandleShowWindow(TMessage& message);
  void HandleSysCommand(TMessage& message);
  void Paint(TMessage& message);
  void EraseBackground(TMessage& message);

  /// form_shortcuts.cpp
  /// Runs the OnClick of the menu item with that command (see WM_COMMAND above).
  void RunMenuCommand(int command);
  void HandleMenuChar(TMessage& message);
  /// form_keys.cpp: the dialog keys of one loop message on any form (detail::FormDialogKeys), and
  /// this form's part of them.
  static bool DialogKeys(MSG& msg);
  bool HandleDialogKey(MSG& msg);
  bool DialogKeyDown(HWND focus, WPARAM key, LRESULT code);
  bool MoveInGroup(HWND focus, bool back);
  bool PressDefault(HWND focus, LRESULT code);
  bool PressCancel();
  bool ActivateMnemonic(HWND focus, WPARAM character);
  /// The enabled, visible tab stop after (back: before) `from` in tab order, wrapping around;
  /// `from` null starts at the beginning (the end). Null when there is none.
  HWND NextTabStop(HWND from, bool back);
  /// Where Tab starts from: the focused window when it is a descendant without a library object
  /// (a raw child), else ActiveControl's window.
  HWND TabOrigin() const;
  /// SetFocus, the text of an edit selected, ActiveControl following a library control.
  void FocusWindow(HWND window);
  /// The starting focus (see the header comment).
  void FocusStart();
  /// The application's ActiveControl while it is still among the descendants, else null.
  TControl* ChosenActiveControl();
  void DefaultButtonId(TMessage& message);

  /// form_input.cpp
  void HandleActivate(TMessage& message);
  void HandleSetFocus(TMessage& message);
  void HandleNextDialogControl(TMessage& message);
  void HandleChar(TMessage& message);
  void HandleKey(TMessage& message);
  void HandleMouseButton(TMessage& message);
  void HandleMouseMove(TMessage& message);
  void HandleMouseWheel(TMessage& message);
  void HandleSetCursor(TMessage& message);
  void HandleCancelMode(TMessage& message);
  void HandleScroll(TMessage& message);
  void HandleTimer(TMessage& message);
  void MeasureMenuItem(TMessage& message);
  void DrawMenuItem(TMessage& message);
  /// The item whose address is data when it is in Menu or PopupMenu (at any depth), else null.
  const TMenuItem* OwnMenuItem(ULONG_PTR data) const;
  /// ActiveControl := focused when its window holds the keyboard focus (null: nothing).
  void FollowFocus(TControl* focused);

  /// form_modal.cpp: enables every library top-level window of the thread but `except`, then
  /// applies the deferred-position batch.
  static void RestoreThreadWindows(const TControl* except, HDWP defer);
  /// The modal loop's bracket on its own frame: a batch holding every window's place, and the
  /// other enabled windows disabled (the form itself enabled); then exactly the windows it
  /// disabled enabled again and the batch applied.
  void DisableOtherWindows(ModalFrame& frame);
  static void RestoreOtherWindows(ModalFrame& frame);

  HDWP DeferHandle_ = nullptr;
  int MainForm_ = 0;
  int WindowState_ = 0;
  int Modal_ = 0;
  int AlphaBlend_ = 0;
  int AlphaBlendValue_ = 0;
  int BorderStyle_ = 0;
  int FormStyle_ = 0;
  int Position_ = 0;
  int ModalResult_ = 0;

  /// The application's choice of ActiveControl (compared, never used while not listed).
  TControl* Chosen_ = nullptr;

  TList WindowObjects_;
  /// The shortcut table, owned, and the MenuShortCutVersion it was built at.
  HACCEL ShortCuts_ = nullptr;
  unsigned ShortCutsVersion_ = 0;
  bool ShortCutsBuilt_ = false;
  /// The paint and the modal loop in progress (on their callers' stacks), for a destructor that
  /// runs inside one of their handlers.
  PaintFrame* Painting_ = nullptr;
  ModalFrame* ModalLoop_ = nullptr;
};

/// @}
}  // namespace casement
