/// @class casement::TListBox
/// TListBox: the list box. A TControl whose window class "TListBox" superclasses the system class
/// "ListBox" (a copy of it with the library's class window procedure and one more pointer of window
/// extra memory). Messages the list box does not consume go to the system list-box procedure,
/// looked up once when the class is registered.
///
/// Items is a TStringList kept in step with the control's list (controls/string_items.h): adding,
/// inserting, deleting, replacing, exchanging, clearing, sorting and loading lines change the
/// control's list at once; lines given while there is no window reach it when it is created.
/// While Sorted is on, Items holds the lines in the control's order.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on; a window made at run time
///                    then gets what MSG_LINKED gives
///   WM_DESTROY       passed on, then frees an object its window owns (run-time creation)
///   MSG_LINKED       WM_SETFONT with Font (its ParentWindow); the lines of Items; the selection
///                    (LB_SETCURSEL, or LB_SETSEL per selected line with MultiSelect);
///                    LB_SETTOPINDEX with TopIndex
///   MSG_COMMAND      LBN_SELCHANGE raises OnClick; LBN_DBLCLK raises OnDblClick
///   MSG_CTLCOLOR     background Color, text Font's colour, BrushHandle as the brush
///   WM_CONTEXTMENU   shows PopupMenu, when it has items, at the point (under the control for the
///                    keyboard's point -1, -1); otherwise passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick; otherwise
///                    reflected to the child window in lParam as MSG_COMMAND
///   WM_SETCURSOR     over its own client area: SetCursor(Cursor), not passed on
///   WM_SETFOCUS      becomes the parent's ActiveControl; passed on
///   WM_CHAR          Tab without Ctrl and Alt is also posted to the parent window; passed on
/// </pre>
/// Events: OnClick, OnDblClick. The system notifies only what the user does: LB_SETCURSEL,
/// LB_SETSEL and every setter raise none. A window that the library ends inside one of these
/// handlers (deleting the list box or a form holding it) is hidden and unbound at once and
/// destroyed from the message loop, since the system list box is still inside its own code; a raw
/// DestroyWindow by the handler leaves no library access to freed memory (Wine's list box was seen
/// to leave the heap valid after it for every event; the combo box does not, see TComboBox).
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "collections/string_list.h"
#include "controls/string_items.h"
#include "core/control.h"
#include "core/linking.h"
#include "core/message.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup controls
/// @{

struct TWindowClass;

class TListBox : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A single-selection list box without window: WS_EX_CLIENTEDGE; WS_CHILD | WS_CLIPSIBLINGS |
  /// WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY (which the events need) | LBS_NOINTEGRALHEIGHT, 121 x 97,
  /// enabled, shown, the window colour, no line, ItemIndex -1, TopIndex 0.
  TListBox();
  /// Cursor, PopupMenu, Font and Items go first, then the control part destroys the window.
  ~TListBox() = default;

  /// The class name, "TListBox".
  static std::string TypeName() { return "TListBox"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;
  /// "Tahoma", 8 points.
  TFont Font;
  /// Shown on WM_CONTEXTMENU once its Window is set.
  TPopupMenu PopupMenu;
  /// The lines of the list. Its Owner and OnChange belong to the list box.
  TStringList Items;

  /// The selected line, -1 for none. Single selection: LB_GETCURSEL / LB_SETCURSEL. MultiSelect:
  /// the line with the focus rectangle when it is selected, else the first selected line
  /// (LB_GETCARETINDEX, LB_GETSELITEMS); writing selects that line alone and gives it the focus
  /// rectangle (LB_SETSEL, LB_SETCARETINDEX). Writing a value outside -1 to Items.Count() - 1
  /// changes nothing.
  int ItemIndex();
  void ItemIndex(int value);
  /// LBS_EXTENDEDSEL: Shift and Ctrl with the mouse and the keys select several lines. Writing
  /// re-creates a window that exists (the system reads the bit only at creation), keeping the
  /// lines and the selection (going to single selection keeps ItemIndex).
  int MultiSelect();
  void MultiSelect(int value);
  /// Whether line index is selected: LB_GETSEL / LB_SETSEL (single selection: LB_SETCURSEL, and
  /// clearing the selected line leaves none). Outside 0 to Items.Count() - 1 reads 0 and writing
  /// changes nothing. Without window the selection is kept by index until the window exists.
  int Selected(int index);
  void Selected(int index, int value);
  /// How many lines are selected: LB_GETSELCOUNT (single selection: 0 or 1).
  int SelCount();
  /// LBS_SORT: the control keeps its lines in its own alphabetical order and Items follows it.
  /// Writing re-creates a window that exists, keeping the selected lines selected.
  int Sorted();
  void Sorted(int value);
  /// The first line shown: LB_GETTOPINDEX / LB_SETTOPINDEX. Writing a value outside 0 to
  /// Items.Count() - 1 changes nothing (0 is always accepted).
  int TopIndex();
  void TopIndex(int value);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TListBox" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TListBox" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TListBox* listBox, TMessage& message);
  /// CallWindowProcA of the system list-box procedure.
  static void DefaultHandler(TMessage& message);
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// The user changed the selection, with the mouse or the keys (LBN_SELCHANGE).
  void (*OnClick)(TListBox* sender) = nullptr;
  /// The user double-clicked a line (LBN_DBLCLK).
  void (*OnDblClick)(TListBox* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  bool Multi();
  /// The attach step: PopupMenu's Window becomes the list box's window. During run-time creation
  /// the mirror waits for the system's WM_CREATE, before which the control cannot take it.
  void AttachWindow();
  /// What MSG_LINKED gives the window: Font's ParentWindow becomes the window first (which sends
  /// WM_SETFONT, and later changes of the font), so the sizes that follow use the font.
  void GiveMirror();
  /// Reads the selection and the top line into the mirror.
  void KeepSelection();
  /// Re-creates the window with style, keeping the lines and the selection.
  void Recreate(DWORD style);
  void HandleCreate(TMessage& message);
  void HandleNotification(TMessage& message);

  detail::TStringItems ItemsLink_{Items, *this, detail::kListBoxItems};
  int ItemIndex_ = -1;
  int TopIndex_ = 0;
  /// The selected lines while there is no window (MultiSelect), by index.
  std::vector<int> Selection_;
  /// Run-time creation: MSG_LINKED's part waits for the system's WM_CREATE.
  bool GiveAfterCreate_ = false;
};

/// @}
}  // namespace casement
