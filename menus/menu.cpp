#include "menus/menu.h"

#include "core/user_handle.h"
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

TMenu::TMenu() : TMenuContainer(&CreateMenu, &BarMade, -1), Color_(GetSysColor(COLOR_MENU)) {}

// The bar as it would have been made up front: in its colour, and shown by its window.
void TMenu::BarMade(TMenuContainer* container) {
  auto* bar = static_cast<TMenu*>(container);
  bar->ApplyColor();
  if (!bar->Window() || !IsWindow(bar->Window())) return;
  DrawMenuBar(bar->Window());
  SetMenu(bar->Window(), bar->Handle());
}

TMenu::~TMenu() {
  if (Window() && HandleAllocated() && CanonicalHandle(GetMenu(Window())) == Handle())
    SetMenu(Window(), nullptr);
  BarWindow(nullptr);
  DeleteBackground(nullptr);
}

void TMenu::Window(HWND value) {
  HWND previous = Window();
  if (previous && value != previous && HandleAllocated() &&
      CanonicalHandle(GetMenu(previous)) == Handle())
    SetMenu(previous, nullptr);
  BarWindow(value);
  if (!HandleAllocated() || !value) return;
  DrawMenuBar(value);
  SetMenu(value, Handle());
}

COLORREF TMenu::Color() const {
  MENUINFO info = BackgroundInfo(MIM_BACKGROUND, nullptr);
  if (!HandleAllocated() || !GetMenuInfo(Handle(), &info)) return Color_;
  LOGBRUSH brush = {};
  if (!info.hbrBack || !GetObjectA(info.hbrBack, sizeof brush, &brush)) return 0;
  return brush.lbColor;
}

void TMenu::Color(COLORREF value) {
  Color_ = value;
  // A bar not made yet takes the colour when it is made; the window is redrawn all the same.
  if (HandleAllocated()) ApplyColor();
  if (!Window()) return;
  DrawMenuBar(Window());
  InvalidateRect(Window(), nullptr, TRUE);
}

void TMenu::ApplyColor() {
  HBRUSH brush = CreateSolidBrush(Color_);
  UINT mask = MIM_BACKGROUND | (ApplyToSubMenus_ ? MIM_APPLYTOSUBMENUS : 0);
  MENUINFO info = BackgroundInfo(mask, brush);
  if (!brush || !SetMenuInfo(Handle(), &info)) {
    if (brush) DeleteObject(brush);
    brush = nullptr;
  }
  DeleteBackground(brush);
  Brush_ = brush;
}

void TMenu::OwnerDraw(int value) {
  OwnerDraw_ = value;
  if (!HandleAllocated()) return;
  for (int i = 0; value && i < Count(); ++i) Item(i)->OwnerDrawChildren();
  if (!Window()) return;
  DrawMenuBar(Window());
  SetMenu(Window(), Handle());
}

// The bar's sub-menus, hidden drop-downs included, take the new brush when the bar applies its
// colour to them; otherwise those that show the old brush lose it. The old brush is then in no
// menu and is deleted.
void TMenu::DeleteBackground(HBRUSH next) {
  if (next && ApplyToSubMenus_)
    ReplaceBackground(nullptr, next);
  else if (Brush_)
    ReplaceBackground(Brush_, nullptr);
  if (!Brush_) return;
  if (!next) ReplaceBackgroundOf(Handle(), Brush_, nullptr);
  DeleteObject(Brush_);
  Brush_ = nullptr;
}

}  // namespace casement
