#include "menus/popup_menu.h"

#include <algorithm>
#include <vector>

#include "core/user_handle.h"

namespace casement {

namespace {

// Every live popup menu, for FindInWindow. Never freed: popup menus of static objects leave it
// during static finalisation.
std::vector<TPopupMenu*>& LivePopupMenus() {
  static auto* menus = new std::vector<TPopupMenu*>;
  return *menus;
}

}  // namespace

TPopupMenu::TPopupMenu() : TMenuContainer(&CreatePopupMenu, nullptr, 0) {
  LivePopupMenus().push_back(this);
}

TPopupMenu::~TPopupMenu() {
  auto& menus = LivePopupMenus();
  menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

void TPopupMenu::Popup(int x, int y) {
  if (Window_) TrackPopupMenuEx(Handle(), 0, x, y, Window_, nullptr);
}

TMenuItem* TPopupMenu::FindInWindow(HWND window, int command) {
  if (!window) return nullptr;
  for (TPopupMenu* menu : LivePopupMenus()) {
    HWND owner = menu->Window_;
    if (!owner || !(SameUserHandle(owner, window) || IsChild(window, owner))) continue;
    if (TMenuItem* item = menu->Find(command)) return item;
  }
  return nullptr;
}

}  // namespace casement
