/// @class casement::TMenu
/// TMenu: the menu bar of a window. It owns a native menu bar (CreateMenu) that holds the top-level
/// items, each of which gets a drop-down sub-menu of its own as soon as the bar takes it. The bar
/// attaches itself to a window (SetMenu), colours its background (SetMenuInfo) and can switch its
/// drop-down entries to owner drawing; Images and Font serve the owning window when it measures and
/// draws those entries. Commands reach the window as WM_COMMAND; the window looks the item up with
/// Find and calls its Click.
///
/// Items added to the bar directly get no command identifier from the counter.
///
/// The bar and its window. The system destroys the menu bar that a window shows, with every
/// drop-down attached to it, when it destroys the window. A window that is being destroyed
/// therefore takes its bar off first, in its WM_DESTROY: Window(nullptr) detaches the bar
/// (SetMenu(window, NULL)) and leaves the bar, its drop-downs and the items whole, ready for
/// another window. Should a window die with the bar still attached, what holds is:
///   - the bar and the drop-downs attached to it are gone; hidden items' sub-menus, which are not
///     attached, survive and are destroyed by their items as usual;
///   - destroying the bar and the items afterwards, in any order, calls DestroyMenu only on
///     native menus that are still alive, each exactly once, and deletes the bar's brush;
///   - every other operation on those objects changes their members; its native calls fail.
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

class TMenu : public TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// Handle := CreateMenu(), then the background brush in GetSysColor(COLOR_MENU), both made when
  /// the bar is first needed (a read of Handle, the first item). A bar made after Window was
  /// written is attached to that window then (DrawMenuBar, SetMenu): a window shows no bar until
  /// its bar is needed.
  TMenu();
  /// Takes the bar off Window when the window still shows it (SetMenu(Window, NULL)), takes the
  /// background brush off every menu of the tree and deletes it, then the container part detaches
  /// the items and destroys Handle (unless the system has destroyed it with the window).
  ~TMenu();

  /// The class name, "TMenu".
  static std::string TypeName() { return "TMenu"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  /// Count and Item (the top-level items) and Handle (the native menu bar) come from
  /// TMenuContainer.
  //@{

  /// The window that shows the bar. Writing another window first takes the bar off the previous
  /// one (SetMenu(previous, NULL) while it still shows the bar; its class keeps its menu name),
  /// then DrawMenuBar and SetMenu(window, Handle). Writing null only detaches the bar: what a
  /// window's WM_DESTROY does so that the bar outlives the window.
  HWND Window() const { return BarWindow(); }
  void Window(HWND value);
  /// The next Color write applies the brush to the sub-menus too (MIM_APPLYTOSUBMENUS).
  int ApplyToSubMenus() const { return ApplyToSubMenus_; }
  void ApplyToSubMenus(int value) { ApplyToSubMenus_ = value; }
  /// Read: the colour of the bar's background brush (GetMenuInfo, GetObjectA), 0 without a brush.
  /// Write: SetMenuInfo(Handle) with CreateSolidBrush(value), then the sub-menus of the whole item
  /// tree, hidden drop-downs included, take the new brush (ApplyToSubMenus) or lose the old one;
  /// the old brush, the one the bar made before, is then in no menu and is deleted. DrawMenuBar
  /// and InvalidateRect of Window.
  COLORREF Color() const;
  void Color(COLORREF value);
  /// Writing non-zero switches every entry below the top-level ones to MFT_OWNERDRAW
  /// (separators stay separators), then DrawMenuBar and SetMenu(Window, Handle). Writing zero
  /// changes no entry back. Entries added later are drawn by the system until the next write.
  int OwnerDraw() const { return OwnerDraw_; }
  void OwnerDraw(int value);
  /// Images and font of the owner-drawn entries.
  TImageList Images;
  /// The font of the owner-drawn entries.
  TFont Font;

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  /// IndexOf, Add, Insert, Remove and Find come from TMenuContainer; each change redraws Window's
  /// bar.
  //@{


  //@}
 private:
  /// Made by the container once the native bar exists.
  static void BarMade(TMenuContainer* container);
  /// SetMenuInfo(Handle) with CreateSolidBrush(Color_), replacing the old brush.
  void ApplyColor();
  /// Gives the sub-menus the brush next (null when the bar is going away), then deletes Brush_.
  void DeleteBackground(HBRUSH next);

  int ApplyToSubMenus_ = 1;
  COLORREF Color_;
  int OwnerDraw_ = 0;
  /// The background brush the bar made and owns; null when it has none.
  HBRUSH Brush_ = nullptr;
};

/// @}
}  // namespace casement
