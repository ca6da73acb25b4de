// TPopupMenu: a shortcut menu. It owns a native popup menu (CreatePopupMenu) that holds its items
// directly, and shows it at a point of the screen with the system's modal menu tracking. The
// embedding control stores its window in Window; the chosen item's command reaches that window as
// WM_COMMAND, where the control looks the item up with Find. Images and Font serve the window
// when it draws owner-drawn entries.
//
// Items added to the popup menu directly without a positive Command get one from the counter, like
// the items of a sub-menu, so commands of popup menus and menu bars never collide.
#pragma once

#include <windows.h>

#include <string>

#include "graphics/font.h"
#include "graphics/image_list.h"
#include "menus/menu_container.h"

namespace casement {

class TPopupMenu : public TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------

  // Handle := CreatePopupMenu(), made when first needed (a read of Handle, the first item, Popup).
  // The container part detaches the items and destroys Handle. Images and Font make their image
  // list and GDI font when first needed too (the first owner-drawn entry drawn).
  TPopupMenu();
  ~TPopupMenu();

  static std::string TypeName() { return "TPopupMenu"; }

  // --- properties ---------------------------------------------------------------------------

  // Count, Item: the items (TMenuContainer).
  // Images and font of owner-drawn entries.
  TImageList Images;
  TFont Font;
  // Handle: the native popup menu (TMenuContainer).
  // The window that owns the popup and receives its WM_COMMAND; a plain store.
  HWND Window() const { return Window_; }
  void Window(HWND value) { Window_ = value; }

  // --- operations ---------------------------------------------------------------------------

  // IndexOf, Add, Insert, Remove, Find (TMenuContainer).

  // TrackPopupMenuEx(Handle, 0, x, y, Window, NULL): left-aligned at x, top-aligned at y (screen
  // coordinates), returning once the menu has closed. Does nothing while Window is null.
  void Popup(int x, int y);

  // The item with that command in a live popup menu whose Window is window or a descendant of it
  // (a form finds the commands of its controls' popup menus this way), or null.
  static TMenuItem* FindInWindow(HWND window, int command);

 private:
  HWND Window_ = nullptr;
};

}  // namespace casement
