/// @class casement::TComboBox
/// TComboBox: the combo box. A TControl whose window class "TComboBox" superclasses the system
/// class "ComboBox" (a copy of it with the library's class window procedure and one more pointer of
/// window extra memory). Messages the combo box does not consume go to the system combo-box
/// procedure, looked up once when the class is registered.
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
///   MSG_LINKED       WM_SETFONT with Font (its ParentWindow); the lines of Items; DropDownCount;
///                    CB_SETCURSEL with ItemIndex, or the text when none is selected
///   MSG_COMMAND      CBN_SELCHANGE raises OnSelect, then OnChange; CBN_EDITCHANGE raises OnChange;
///                    CBN_DROPDOWN raises OnDropDown; CBN_CLOSEUP raises OnCloseUp; CBN_SETFOCUS
///                    makes the combo box its parent's ActiveControl
///   MSG_CTLCOLOR,    (the first reflected by the parent, the others sent by the control's own edit
///   WM_CTLCOLOREDIT, and list) background Color, text Font's colour, BrushHandle as the brush; not
///   WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC   passed on
///   WM_CONTEXTMENU   shows PopupMenu, when it has items, at the point (under the control for the
///                    keyboard's point -1, -1); otherwise passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick; otherwise
///                    (the control's own edit) passed on
///   WM_SETCURSOR     over its own client area: SetCursor(Cursor), not passed on
///   WM_CHAR          Tab without Ctrl and Alt is also posted to the parent window; passed on
/// </pre>
/// Events: OnChange, OnSelect, OnDropDown, OnCloseUp. CB_SETCURSEL, WM_SETTEXT and every setter
/// raise none: the system notifies only what the user does.
///
/// Ending the combo box in its own handlers. The system combo box raises each event from inside its
/// own code, and under Wine it goes on using the state it keeps for its window after the handler
/// returns, freeing that state with the window. So a window that the library ends during one of
/// these handlers (deleting the combo box, deleting or DestroyWnd of a form or control holding it,
/// re-creating it through Style or Sorted) is hidden and unbound at once and destroyed from the
/// message loop (a posted WM_CLOSE); the object is gone or has its new window at once. A raw
/// DestroyWindow of the combo box's window (or of an ancestor) by a handler cannot be deferred: the
/// library itself touches nothing freed afterwards, but Wine's combo box writes into its freed
/// state when that happens in OnDropDown or OnCloseUp, corrupting the heap. There, delete the
/// object (a combo box made at run time too: ControlFromHandle gives it) or post WM_CLOSE to the
/// window.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>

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

/// TComboBox::Style values.
enum TComboBoxStyle : int {
  csDropDown = 0,      // CBS_DROPDOWN: an edit and a list that drops down
  csSimple = 1,        // CBS_SIMPLE: an edit and a list always shown below it
  csDropDownList = 2,  // CBS_DROPDOWNLIST: no edit; the text is the selected line
};

class TComboBox : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A drop-down combo box without window: WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL |
  /// CBS_DROPDOWN | CBS_AUTOHSCROLL, 145 x 21, enabled, shown, the window colour, no line,
  /// ItemIndex -1, DropDownCount 8.
  TComboBox();
  /// Cursor, PopupMenu, Font and Items go first, then the control part destroys the window.
  ~TComboBox() = default;

  /// The class name, "TComboBox".
  static std::string TypeName() { return "TComboBox"; }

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
  /// The lines of the list. Its Owner and OnChange belong to the combo box.
  TStringList Items;

  /// A TComboBoxStyle, from the style bits (CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST). Writing
  /// re-creates a window that exists (the system reads these bits only at creation), keeping the
  /// lines, the selection and, with an edit, the text. Any other value is refused. (The window's
  /// own style is TControl::Style.)
  int Style();
  void Style(int value);
  /// The selected line, -1 for none: CB_GETCURSEL / CB_SETCURSEL. Writing a value outside -1 to
  /// Items.Count() - 1 changes nothing.
  int ItemIndex();
  void ItemIndex(int value);
  /// The text shown: the window text (WM_GETTEXT: the edit's text, or the selected line for a
  /// drop-down list); without window the line ItemIndex names, else the stored text. Writing with
  /// an edit sets the edit's text (WM_SETTEXT); for a drop-down list it selects the first line
  /// equal to it regardless of case (CB_FINDSTRINGEXACT; Items.IndexOf without window), or none.
  std::string Text();
  void Text(const std::string& value);
  /// CBS_SORT: the control keeps its lines in its own alphabetical order and Items follows it.
  /// Writing re-creates a window that exists, keeping the selected line selected.
  int Sorted();
  void Sorted(int value);
  /// How many lines the dropped list shows at most: CB_SETMINVISIBLE with the version-6 common
  /// controls (the library's manifest); the older combo box, which ignores that message, is given
  /// a window as tall as its closed part plus that many lines (CB_GETITEMHEIGHT), the height its
  /// list drops to. 8 at first; a value below 1 is refused.
  int DropDownCount();
  void DropDownCount(int value);
  /// Whether the list is dropped: CB_GETDROPPEDSTATE / CB_SHOWDROPDOWN (which raise OnDropDown and
  /// OnCloseUp as the system notifies them). False without window.
  int DroppedDown();
  void DroppedDown(int value);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TComboBox" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TComboBox" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TComboBox* comboBox, TMessage& message);
  /// CallWindowProcA of the system combo-box procedure.
  static void DefaultHandler(TMessage& message);
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// The text changed by the user: typed into the edit (CBN_EDITCHANGE) or a line selected
  /// (CBN_SELCHANGE, after OnSelect; Text is already the selected line's).
  void (*OnChange)(TComboBox* sender) = nullptr;
  /// The user selected a line (CBN_SELCHANGE): with the mouse or the keys, in the list or closed.
  void (*OnSelect)(TComboBox* sender) = nullptr;
  /// The list is about to drop down (CBN_DROPDOWN).
  void (*OnDropDown)(TComboBox* sender) = nullptr;
  /// The dropped list was closed (CBN_CLOSEUP).
  void (*OnCloseUp)(TComboBox* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  bool HasEdit() { return Style() != csDropDownList; }
  /// The attach step: PopupMenu's Window becomes the combo box's window. During run-time creation
  /// the mirror waits for the system's WM_CREATE, before which the control cannot take it.
  void AttachWindow();
  /// What MSG_LINKED gives the window: Font's ParentWindow becomes the window first (which sends
  /// WM_SETFONT, and later changes of the font), so the sizes that follow use the font.
  void GiveMirror();
  void GiveDropDownCount();
  /// Re-creates the window keeping the selection and the text.
  void Recreate();
  /// WM_SETTEXT without the CBN_EDITCHANGE it makes the edit report.
  void WriteWindowText(const std::string& value);
  void HandleCreate(TMessage& message);
  void HandleNotification(TMessage& message);
  void HandleSelectionChange();

  detail::TStringItems ItemsLink_{Items, *this, detail::kComboBoxItems};
  int ItemIndex_ = -1;
  int DropDownCount_ = 8;
  /// The edit's text for a window to come (given before there was one, or kept over re-creation).
  std::string EditText_;
  /// Run-time creation: MSG_LINKED's part waits for the system's WM_CREATE.
  bool GiveAfterCreate_ = false;
  /// Set while the library sets the edit's text, whose CBN_EDITCHANGE is not the user's.
  bool SettingText_ = false;
};

/// @}
}  // namespace casement
