#include "menus/popup_menu.h"

namespace casement {

TPopupMenu::TPopupMenu() : TMenuContainer(nullptr, CreatePopupMenu(), 0) {}

void TPopupMenu::Popup(int x, int y) {
  if (Window_) TrackPopupMenuEx(Handle(), 0, x, y, Window_, nullptr);
}

}  // namespace casement
