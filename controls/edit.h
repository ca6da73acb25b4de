/// @class casement::TEdit
/// TEdit: the edit control, one line or several. A TControl whose window class "TEdit"
/// superclasses the system class "Edit": a copy of it with the library's class window procedure
/// and one more pointer of window extra memory for the object. Messages the edit does not consume
/// go to the system edit procedure, looked up once when the class is registered.
///
/// Texts are bytes in the process code page (UTF-8 with the library's manifest). The positions of
/// SelStart and SelLength count UTF-16 units of the text, as the control does (one per character
/// outside the supplementary planes).
///
/// The window's style is the truth for ReadOnly, PasswordChar, Multiline, WordWrap and ScrollBars:
/// a window made at run time gives them their values from its creation style. Multiline, WordWrap
/// and ScrollBars cannot change on a live system edit: changing them makes a new window
/// (TControl::RecreateWnd) with the same text, selection, modified flag, place among its siblings
/// and focus; an object that its window owned (run-time creation) is owned by the new window.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on; a window made at run time
///                    then gets Font and MaxLength from the object
///   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
///   MSG_LINKED       WM_SETFONT with Font, EM_SETLIMITTEXT with MaxLength, EM_SETPASSWORDCHAR
///                    when PasswordChar is set, EM_SETCUEBANNER when CueBanner is set, EM_SETSEL
///                    with SelStart and SelLength, EM_SETMODIFY with Modified
///   MSG_COMMAND      EN_CHANGE reflected by the parent raises OnChange; passed on
///   MSG_CTLCOLOR     WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC while read-only) reflected by the parent:
///                    Font's colour on Color, BrushHandle as the answer
///   WM_SETFOCUS      becomes the parent's ActiveControl; passed on, then raises OnEnter
///   WM_KILLFOCUS     passed on, then raises OnExit
///   WM_CHAR          Tab without Ctrl and Alt is posted to the parent window instead (it moves
///                    the focus, also out of a multi-line edit); the rest passed on
///   WM_CONTEXTMENU   shows PopupMenu when it has a menu; otherwise the system's edit menu
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick
/// </pre>
/// Events: OnChange, OnEnter, OnExit. A single-line edit raises OnChange for the Text setter and
/// Clear too (the system sends EN_CHANGE for WM_SETTEXT); a multi-line one does not.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>

#include "core/control.h"
#include "core/linking.h"
#include "core/message.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup controls
/// @{

struct TWindowClass;

class TEdit : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A one-line edit without window: WS_EX_CLIENTEDGE; WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP |
  /// ES_AUTOHSCROLL; 121 x 21, enabled, shown, the window colour, TabStop on; MaxLength 0 (no
  /// limit), WordWrap on (it takes effect once Multiline is on), no scroll bars.
  TEdit();
  /// PopupMenu and Font go first, then the control part destroys the window.
  ~TEdit() = default;

  /// The class name, "TEdit".
  static std::string TypeName() { return "TEdit"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// "Tahoma", 8 points; its Color is the text colour.
  TFont Font;
  /// Shown on WM_CONTEXTMENU once its Window is set, instead of the system's edit menu.
  TPopupMenu PopupMenu;

  /// The most characters the user can type (EM_SETLIMITTEXT); 0 is no limit. A limit below the
  /// current text keeps the text. A negative value is refused (nothing changes).
  int MaxLength() const { return MaxLength_; }
  void MaxLength(int value);
  /// ES_READONLY: EM_SETREADONLY on a window, the style bit before.
  int ReadOnly();
  void ReadOnly(int value);
  /// The character shown for each one typed (EM_SETPASSWORDCHAR, which also sets or clears
  /// ES_PASSWORD); 0 shows the text. The system ignores it in a multi-line edit.
  char PasswordChar();  // EM_GETPASSWORDCHAR on a window
  void PasswordChar(char value);
  /// Several lines: ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN. Re-creates a live window.
  int Multiline();
  void Multiline(int value);
  /// A multi-line edit breaks long lines at the right edge (no ES_AUTOHSCROLL, no horizontal
  /// scroll bar); off, it scrolls sideways. A one-line edit always scrolls. Re-creates a live
  /// multi-line window.
  int WordWrap();
  void WordWrap(int value);
  /// 0 none, 1 horizontal, 2 vertical, 3 both (WS_HSCROLL, WS_VSCROLL), on a multi-line edit only;
  /// a horizontal bar ends word wrapping. Re-creates a live multi-line window. Any other value is
  /// refused (nothing changes).
  int ScrollBars();
  void ScrollBars(int value);
  /// The selection (EM_GETSEL / EM_SETSEL). Writing SelStart puts the caret there with nothing
  /// selected; writing SelLength selects that many units from SelStart. The control keeps both
  /// within the text. Negative values are refused (nothing changes). Without a window they are
  /// kept and given to it when it is made.
  int SelStart();
  void SelStart(int value);
  /// The length of the selection.
  int SelLength();
  void SelLength(int value);
  /// The selected text. Writing replaces the selection (EM_REPLACESEL, undoable) and leaves the
  /// caret after the new text; without a window it changes the stored Text the same way.
  std::string SelText();
  void SelText(const std::string& value);
  /// Whether the user changed the text since the flag was last cleared (EM_GETMODIFY /
  /// EM_SETMODIFY). The Text setter clears it.
  int Modified();
  void Modified(int value);
  /// The grey hint shown while the edit is empty (EM_SETCUEBANNER, as UTF-16). The system shows it
  /// on a one-line edit only; it is kept for a multi-line one and given to a later window.
  std::string CueBanner() const { return CueBanner_; }
  void CueBanner(const std::string& value);

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Selects the whole text (EM_SETSEL 0, -1).
  void SelectAll();
  /// Empties the text (the Text setter).
  void Clear();

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TEdit" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TEdit" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TEdit* edit, TMessage& message);
  /// CallWindowProcA of the system edit procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// The text changed (EN_CHANGE reflected by the parent).
  void (*OnChange)(TEdit* sender) = nullptr;
  /// The edit got the focus (WM_SETFOCUS).
  void (*OnEnter)(TEdit* sender) = nullptr;
  /// The edit lost the focus (WM_KILLFOCUS).
  void (*OnExit)(TEdit* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step: PopupMenu's Window and Font's ParentWindow become the edit's window, and the
  /// style-borne properties are read from the window's style. A window being made at run time is
  /// not ready for messages yet: it gets the rest after the system's WM_CREATE.
  void AttachWindow();
  void ReadStyleProperties();
  void SendMirror();
  void HandleCreate(TMessage& message);
  void HandleFocus(TMessage& message);
  /// The style bits of Multiline, WordWrap and ScrollBars, and the change to them.
  DWORD ShapeStyle() const;
  void ApplyShape();
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;

  int MaxLength_ = 0;
  int ReadOnly_ = 0;
  char PasswordChar_ = 0;
  int Multiline_ = 0;
  int WordWrap_ = -1;
  int ScrollBars_ = 0;
  int SelStart_ = 0;
  int SelLength_ = 0;
  int Modified_ = 0;
  std::string CueBanner_;
  bool GiveAfterCreate_ = false;
};

/// @}
}  // namespace casement
