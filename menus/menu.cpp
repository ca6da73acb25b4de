#include "menus/menu.h"

#include "menus/menu_item.h"

namespace casement {
namespace {

MENUINFO BackgroundInfo(UINT mask, HBRUSH brush) {
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = mask;
  info.hbrBack = brush;
  return info;
}

}  // namespace

TMenu::TMenu() : TMenuContainer(nullptr, CreateMenu(), -1), Color_(GetSysColor(COLOR_MENU)) {
  Color(Color_);
}

TMenu::~TMenu() {
  if (Window() && GetMenu(Window()) == Handle()) SetMenu(Window(), nullptr);
  BarWindow(nullptr);
  DeleteBackground();
}

void TMenu::Window(HWND value) {
  HWND previous = Window();
  if (previous && value != previous && GetMenu(previous) == Handle()) SetMenu(previous, nullptr);
  BarWindow(value);
  if (!Handle() || !value) return;
  DrawMenuBar(value);
  SetMenu(value, Handle());
}

COLORREF TMenu::Color() const {
  MENUINFO info = BackgroundInfo(MIM_BACKGROUND, nullptr);
  if (!Handle() || !GetMenuInfo(Handle(), &info)) return Color_;
  LOGBRUSH brush = {};
  if (!info.hbrBack || !GetObjectA(info.hbrBack, sizeof brush, &brush)) return 0;
  return brush.lbColor;
}

void TMenu::Color(COLORREF value) {
  Color_ = value;
  if (!Handle()) return;
  DeleteBackground();
  UINT mask = MIM_BACKGROUND | (ApplyToSubMenus_ ? MIM_APPLYTOSUBMENUS : 0);
  MENUINFO info = BackgroundInfo(mask, CreateSolidBrush(value));
  SetMenuInfo(Handle(), &info);
  if (!Window()) return;
  DrawMenuBar(Window());
  InvalidateRect(Window(), nullptr, TRUE);
}

void TMenu::OwnerDraw(int value) {
  OwnerDraw_ = value;
  if (!Handle()) return;
  for (int i = 0; value && i < Count(); ++i) Item(i)->OwnerDrawChildren();
  if (!Window()) return;
  DrawMenuBar(Window());
  SetMenu(Window(), Handle());
}

HBRUSH TMenu::Background() const {
  MENUINFO info = BackgroundInfo(MIM_BACKGROUND, nullptr);
  return Handle() && GetMenuInfo(Handle(), &info) ? info.hbrBack : nullptr;
}

// Sub-menus share the bar's brush (MIM_APPLYTOSUBMENUS), so none of them may keep it once it is
// deleted.
void TMenu::DeleteBackground() {
  HBRUSH brush = Background();
  if (!brush) return;
  MENUINFO info = BackgroundInfo(MIM_BACKGROUND | MIM_APPLYTOSUBMENUS, nullptr);
  SetMenuInfo(Handle(), &info);
  DeleteObject(brush);
}

}  // namespace casement
