/// @class casement::TPopupMenu
/// TPopupMenu: a shortcut menu. It owns a native popup menu (CreatePopupMenu) that holds its items
/// directly, and shows it at a point of the screen with the system's modal menu tracking. The
/// embedding control stores its window in Window; the chosen item's command reaches that window as
/// WM_COMMAND, where the control looks the item up with Find. Images and Font serve the window
/// when it draws owner-drawn entries.
///
/// Items added to the popup menu directly without a positive Command get one from the counter, like
/// the items of a sub-menu, so commands of popup menus and menu bars never collide.
/// @ingroup menus
#pragma once

#include <windows.h>

#include <string>

#include "graphics/font.h"
#include "graphics/image_list.h"
#include "menus/menu_container.h"

namespace casement {
/// @addtogroup menus
/// @{

class TPopupMenu : public TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// Handle := CreatePopupMenu(), made when first needed (a read of Handle, the first item, Popup).
  /// The container part detaches the items and destroys Handle. Images and Font make their image
  /// list and GDI font when first needed too (the first owner-drawn entry drawn).
  TPopupMenu();
  /// The container part then detaches the items and destroys Handle.
  ~TPopupMenu();

  /// The class name, "TPopupMenu".
  static std::string TypeName() { return "TPopupMenu"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  /// Count and Item (the items) and Handle (the native popup menu) come from TMenuContainer.
  //@{

  /// Images and font of owner-drawn entries.
  TImageList Images;
  /// The font of the owner-drawn entries.
  TFont Font;
  /// The window that owns the popup and receives its WM_COMMAND; a plain store.
  HWND Window() const { return Window_; }
  void Window(HWND value) { Window_ = value; }

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  /// IndexOf, Add, Insert, Remove and Find come from TMenuContainer.
  //@{


  /// TrackPopupMenuEx(Handle, 0, x, y, Window, NULL): left-aligned at x, top-aligned at y (screen
  /// coordinates), returning once the menu has closed. Does nothing while Window is null.
  void Popup(int x, int y);

  /// The item with that command in a live popup menu whose Window is window or a descendant of it
  /// (a form finds the commands of its controls' popup menus this way), or null.
  static TMenuItem* FindInWindow(HWND window, int command);

  //@}
 private:
  HWND Window_ = nullptr;
};

/// @}
}  // namespace casement
