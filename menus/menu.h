// TMenu: the menu bar of a window. It owns a native menu bar (CreateMenu) that holds the top-level
// items, each of which gets a drop-down sub-menu of its own as soon as the bar takes it. The bar
// attaches itself to a window (SetMenu), colours its background (SetMenuInfo) and can switch its
// drop-down entries to owner drawing; Images and Font serve the owning window when it measures and
// draws those entries. Commands reach the window as WM_COMMAND; the window looks the item up with
// Find and calls its Click.
//
// Items added to the bar directly get no command identifier from the counter.
#pragma once

#include <windows.h>

#include <string>

#include "graphics/font.h"
#include "graphics/image_list.h"
#include "menus/menu_container.h"

namespace casement {

class TMenu : public TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------

  // Handle := CreateMenu(), then the background brush in GetSysColor(COLOR_MENU).
  TMenu();
  // Takes the bar off Window when the window still shows it (SetMenu(Window, NULL)), deletes the
  // background brush, then the container part detaches the items and destroys Handle.
  ~TMenu();

  static std::string TypeName() { return "TMenu"; }

  // --- properties ---------------------------------------------------------------------------

  // The window that shows the bar. Writing another window first takes the bar off the previous
  // one (SetMenu(previous, NULL) while it still shows the bar; its class keeps its menu name),
  // then DrawMenuBar and SetMenu(window, Handle).
  HWND Window() const { return BarWindow(); }
  void Window(HWND value);
  // Count, Item: the top-level items (TMenuContainer).
  // The next Color write applies the brush to the sub-menus too (MIM_APPLYTOSUBMENUS).
  int ApplyToSubMenus() const { return ApplyToSubMenus_; }
  void ApplyToSubMenus(int value) { ApplyToSubMenus_ = value; }
  // Read: the colour of the bar's background brush (GetMenuInfo, GetObjectA), 0 without a brush.
  // Write: the previous brush is taken off the menus and deleted, then SetMenuInfo with
  // CreateSolidBrush(value); DrawMenuBar and InvalidateRect of Window.
  COLORREF Color() const;
  void Color(COLORREF value);
  // Writing non-zero switches every entry below the top-level ones to MFT_OWNERDRAW
  // (separators stay separators), then DrawMenuBar and SetMenu(Window, Handle). Writing zero
  // changes no entry back. Entries added later are drawn by the system until the next write.
  int OwnerDraw() const { return OwnerDraw_; }
  void OwnerDraw(int value);
  // Images and font of the owner-drawn entries.
  TImageList Images;
  TFont Font;
  // Handle: the native menu bar (TMenuContainer).

  // --- operations ---------------------------------------------------------------------------

  // IndexOf, Add, Insert, Remove, Find (TMenuContainer); each change redraws Window's bar.

 private:
  // The bar's brush (GetMenuInfo, MIM_BACKGROUND), or null.
  HBRUSH Background() const;
  // Takes the brush off the bar and every sub-menu under it, then DeleteObject.
  void DeleteBackground();

  int ApplyToSubMenus_ = 1;
  COLORREF Color_;
  int OwnerDraw_ = 0;
};

}  // namespace casement
