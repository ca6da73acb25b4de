/// @class casement::TLabel
/// TLabel: a line or block of static text. A TControl whose window class "TLabel" superclasses
/// the system class "Static" (SS_NOTIFY, so it reports clicks). Messages the label does not consume
/// go to the system static procedure, looked up once when the class is registered.
///
/// Alignment, WordWrap and ShowAccelChar are style bits, read from the window when it exists (a
/// window made at run time gives them their values from its creation style); the system static
/// reads them when it paints, so the setters change the style of a live window and repaint it.
///
/// Mnemonics: with ShowAccelChar on, the character after a single '&' of Text is underlined and
/// Alt with that character focuses FocusControl. The keys reach the form as a menu character no
/// menu item took (WM_MENUCHAR); the form offers it to its controls as MSG_MNEMONIC, and the label
/// whose mnemonic it is takes it. ASCII letters and digits compare without regard to case.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on
///   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
///   MSG_LINKED       WM_SETFONT with Font
///   MSG_COMMAND      STN_CLICKED reflected by the parent raises OnClick; passed on
///   MSG_CTLCOLOR     WM_CTLCOLORSTATIC reflected by the parent: Font's colour on Color,
///                    BrushHandle as the answer
///   MSG_MNEMONIC     the label's mnemonic: FocusControl takes the focus, the answer is 1; any
///                    other key (or no FocusControl that can take the focus) answers 0
///   WM_CONTEXTMENU   shows PopupMenu when it has a menu; otherwise passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick
/// </pre>
/// Events: OnClick.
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

class TLabel : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A label without window: WS_CHILD | WS_CLIPSIBLINGS | SS_NOTIFY | SS_LEFT | SS_ENDELLIPSIS
  /// (left aligned, one line); 65 x 17, enabled, shown, the button-face colour, no tab stop,
  /// ShowAccelChar on, no FocusControl.
  TLabel();
  /// Drops its FocusControl, then PopupMenu and Font go, then the control part destroys the window.
  ~TLabel();

  /// The class name, "TLabel".
  static std::string TypeName() { return "TLabel"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// "Tahoma", 8 points; its Color is the text colour.
  TFont Font;
  /// Shown on WM_CONTEXTMENU once its Window is set.
  TPopupMenu PopupMenu;

  /// 0 left (SS_LEFT), 1 right (SS_RIGHT), 2 centred (SS_CENTER). Any other value is refused
  /// (nothing changes).
  int Alignment();
  void Alignment(int value);
  /// On, long text breaks into lines at word boundaries; off, the text is one line cut with an
  /// ellipsis where it does not fit (SS_ENDELLIPSIS).
  int WordWrap();
  void WordWrap(int value);
  /// On, '&' marks the mnemonic ("&&" is one '&'); off, '&' shows as it is (SS_NOPREFIX).
  int ShowAccelChar();
  void ShowAccelChar(int value);
  /// The control that the mnemonic focuses; not owned. It becomes null when that control is
  /// destroyed. The label itself is refused (nothing changes).
  TControl* FocusControl() const { return FocusControl_; }
  void FocusControl(TControl* value);

  /// The label's mnemonic in Text: the character after the first single '&', 0 when there is none
  /// or ShowAccelChar is off.
  char Mnemonic();

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Raises OnClick; sends no message.
  void Click();

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TLabel" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TLabel" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TLabel* label, TMessage& message);
  /// CallWindowProcA of the system static procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// A click on the label (STN_CLICKED reflected by the parent).
  void (*OnClick)(TLabel* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step: PopupMenu's Window and Font's ParentWindow become the label's window, and
  /// the style-borne properties are read from the window's style.
  void AttachWindow();
  void ReadStyleProperties();
  /// Writes the style with the stored Alignment, WordWrap and ShowAccelChar.
  void ApplyStyle();
  bool TakeMnemonic(WPARAM key);
  /// Every label naming `dying` as its FocusControl forgets it.
  static void DropFocusControlsOf(TControl* dying);

  int Alignment_ = 0;
  int WordWrap_ = 0;
  int ShowAccelChar_ = -1;
  TControl* FocusControl_ = nullptr;
};

/// @}
}  // namespace casement
