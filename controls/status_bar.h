/// @class casement::TStatusBar
/// TStatusBar: the status bar. A TControl whose window class "TStatusBar" superclasses the common-
/// controls class "msctls_statusbar32" (a copy of it with the library's class window procedure and
/// one more pointer of window extra memory). Messages the status bar does not consume go to the
/// system status-bar procedure, looked up once when the class is registered.
///
/// Layout: the status bar is aligned to the bottom of its parent (Align 4) from the start. Its
/// height is the control's own, measured from its font: on every WM_SIZE the system procedure puts
/// the bar along the bottom of the parent's client area, as wide as that area and as high as the
/// control wants, so the parent's Realign, which docks bottom children with the height their
/// windows have, leaves the other aligned controls the client area above it. The status bar sends
/// itself WM_SIZE whenever its height may have changed (a new window, a new font) before the parent
/// lays out (a font changed later: once the posted layout message is taken from the queue). Make it
/// the parent's first bottom-aligned child: the system puts it at the very bottom.
///
/// Panels: the bar shows either its panels (SB_SETPARTS, one text each) or, while SimplePanel is
/// true, the one simple text (SB_SIMPLE). Both are kept by the object and by the control, so
/// switching back and forth loses neither; panels added or changed while there is no window are
/// sent to the control when it is created. A bar without panels has the control's one part, as wide
/// as the bar, with no text.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on; a window made at run time
///                    then gets the properties below (and its parent realigns)
///   WM_DESTROY       passed on, so the control frees its parts and font; then frees an object its
///                    window owns (run-time creation)
///   MSG_LINKED       the properties: SB_SETPARTS and SB_SETTEXTA with the panels, SB_SETTEXTA
///                    with SimpleText, SB_SIMPLE with SimplePanel, then WM_SETFONT with Font
///   WM_SETFONT       passed on, then WM_SIZE to itself (the bar takes the height of the new
///                    font); when the height changed, a posted "TStatusBar parent layout"
///                    (RegisterWindowMessageA) brings the parent's Realign once it is taken
///                    from the queue
///   MSG_NOTIFY       NM_CLICK reflected by the parent raises OnClick, NM_DBLCLK OnDblClick
///   WM_RBUTTONDOWN   shows PopupMenu at the click point; passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick
///   WM_SETCURSOR     over its own client area: SetCursor(Cursor), not passed on
/// </pre>
/// Events: OnClick, OnDblClick.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

class TStatusBar : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A status bar without window: WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, Align 4 (bottom),
  /// 200 x 19 until the control measures itself, shown, enabled, no panels, simple mode off.
  TStatusBar();
  /// PopupMenu, Font and Cursor go first, then the control part destroys the window.
  ~TStatusBar() = default;

  /// The class name, "TStatusBar".
  static std::string TypeName() { return "TStatusBar"; }

  /// The most panels a status bar holds (SB_SETPARTS takes at most 256 parts).
  static constexpr int kMaxPanels = 256;

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The text shown while SimplePanel is true: SB_SETTEXTA with SB_SIMPLEID. The control gives it
  /// back only in simple mode (SB_GETTEXTA); otherwise the getter returns the last value written.
  std::string SimpleText();
  void SimpleText(const std::string& value);
  /// True: the bar shows SimpleText instead of its panels (SB_SIMPLE; read with SB_ISSIMPLE).
  int SimplePanel();
  void SimplePanel(int value);
  /// The size grip in the bottom right corner (SBARS_SIZEGRIP). The control takes the style when
  /// its window is created: writing re-creates the window (RecreateWnd), with every property
  /// above and the panels. A status bar made at run time is the application's after that.
  int SizeGrip() const { return SizeGrip_; }
  void SizeGrip(int value);
  /// Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;
  /// "Tahoma", 8 points; its height sets the bar's.
  TFont Font;
  /// Shown on a right click once its Window is set.
  TPopupMenu PopupMenu;

  //@}
  // --- panels -------------------------------------------------------------------------------
  /// @name Panels
  /// A panel is a text and a width in pixels; a negative width (stored as -1) makes the panel
  /// reach the right edge of the bar, and the panels after it are not shown. Panel k is control
  /// part k. An index outside [0, PanelCount) changes nothing; its reads give "" and -1.
  //@{

  /// The number of panels.
  int PanelCount() const { return static_cast<int>(Panels_.size()); }
  /// Appends a panel and returns its index; SB_SETPARTS, then SB_SETTEXTA at its index. Refused
  /// (returns -1, changes nothing) when the bar holds kMaxPanels already.
  int AddPanel(const std::string& text, int width);
  /// Removes one panel; SB_SETPARTS, then SB_SETTEXTA for every panel after it.
  void DeletePanel(int index);
  /// Removes every panel; the control keeps its one part, without text.
  void ClearPanels();
  /// SB_GETTEXTA (outside simple mode; in simple mode the last value written) / SB_SETTEXTA.
  std::string PanelText(int index);
  void PanelText(int index, const std::string& value);
  /// From the right edges SB_GETPARTS gives back / SB_SETPARTS with every panel's right edge.
  int PanelWidth(int index);
  void PanelWidth(int index, int value);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TStatusBar" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TStatusBar" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TStatusBar* statusBar, TMessage& message);
  /// CallWindowProcA of the system status-bar procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// A click (NM_CLICK) and a double click (NM_DBLCLK) of the left button on the bar.
  void (*OnClick)(TStatusBar* sender) = nullptr;
  /// A double click of the left button on the bar (NM_DBLCLK).
  void (*OnDblClick)(TStatusBar* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  struct Panel {
    std::string Text;
    int Width;
  };

  /// The attach step: PopupMenu's Window and Font's ParentWindow become the bar's window. Run-time
  /// creation links the object before the system procedure's WM_CREATE, which would drop what it
  /// was given: the properties then wait for HandleCreate.
  void AttachWindow();
  void HandleCreate(TMessage& message);
  void HandleNotify(TMessage& message);
  void HandleSetFont(TMessage& message);
  /// Realign of the parent, when there is one.
  void LayOutParent();
  /// The registered message the bar posts itself for a layout of its parent.
  static UINT LayoutMessage();
  /// Every property but the font to the control.
  void SendProperties();
  /// SB_SETPARTS with the right edge of every panel (one part reaching the right edge for none).
  void SendParts();
  /// SB_SETTEXTA of panels [first, PanelCount).
  void SendPanelTexts(int first);
  bool ValidPanel(int index) const { return index >= 0 && index < PanelCount(); }

  std::string SimpleText_;
  int SimplePanel_ = 0;
  int SizeGrip_ = 0;
  std::vector<Panel> Panels_;
  /// Run-time creation: the properties go to the control once its WM_CREATE has run.
  bool GiveAfterCreate_ = false;
};

/// @}
}  // namespace casement
