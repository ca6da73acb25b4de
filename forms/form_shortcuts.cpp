// TForm: the menu commands of its menus and its controls' popup menus, the accelerator table of
// the menus' shortcuts, and the mnemonics of owner-drawn entries (WM_MENUCHAR).
#include <vector>

#include "core/application.h"
#include "forms/form.h"
#include "menus/menu_item.h"

namespace casement {

namespace {

// The loops reach the forms' tables through the application's slot.
const bool kShortCutsInstalled = [] {
  ShortCutTableOf = [](HWND window) { return TForm::ShortCutTable(window); };
  return true;
}();

void CollectShortCuts(const TMenuContainer& container, std::vector<ACCEL>& into) {
  for (int i = 0; i < container.Count(); ++i) {
    const TMenuItem* item = container.Item(i);
    if (!item || !item->Visible()) continue;
    if (item->Count() > 0) {
      CollectShortCuts(*item, into);
      continue;
    }
    const int keys = item->ShortCut();
    if (!(keys & 0xFF) || item->Command() <= 0 || item->Command() >= 0xFFFF) continue;
    BYTE flags = FVIRTKEY;
    if (keys & scCtrl) flags |= FCONTROL;
    if (keys & scShift) flags |= FSHIFT;
    if (keys & scAlt) flags |= FALT;
    into.push_back({flags, static_cast<WORD>(keys & 0xFF), static_cast<WORD>(item->Command())});
  }
}

// An entry runs only while it and every entry above it are enabled, as the system's menus do.
bool CanRun(const TMenuItem* item) {
  for (; item; item = item->Parent())
    if (!item->Enabled()) return false;
  return true;
}

bool IsFormWindow(HWND window) {
  return static_cast<ULONG_PTR>(GetClassLongPtrA(window, GCLP_WNDPROC)) ==
         reinterpret_cast<ULONG_PTR>(&TForm::ClassWndProc);
}

}  // namespace

HACCEL TForm::ShortCutTable() {
  if (ShortCutsBuilt_ && ShortCutsVersion_ == MenuShortCutVersion) return ShortCuts_;
  std::vector<ACCEL> entries;
  CollectShortCuts(Menu, entries);
  CollectShortCuts(PopupMenu, entries);
  if (ShortCuts_) DestroyAcceleratorTable(ShortCuts_);
  ShortCuts_ = entries.empty()
                   ? nullptr
                   : CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
  ShortCutsVersion_ = MenuShortCutVersion;
  ShortCutsBuilt_ = true;
  return ShortCuts_;
}

HACCEL TForm::ShortCutTable(HWND window) {
  auto* form = IsFormWindow(window) ? static_cast<TForm*>(ControlFromHandle(window)) : nullptr;
  return form ? form->ShortCutTable() : nullptr;
}

// The handler may free the form: nothing is touched after it.
void TForm::RunMenuCommand(int command) {
  TMenuItem* item = Menu.Find(command);
  if (!item) item = PopupMenu.Find(command);
  if (!item) item = TPopupMenu::FindInWindow(Handle(), command);
  if (item && CanRun(item)) item->Click();
}

// The system sends WM_MENUCHAR for the keys that match no text entry of the open menu, as for
// owner-drawn entries, whose text it does not know.
void TForm::HandleMenuChar(TMessage& m) {
  const auto menu = reinterpret_cast<HMENU>(m.LParam);
  const TMenuContainer* container = Menu.ContainerOf(menu);
  if (!container) container = PopupMenu.ContainerOf(menu);
  const int position =
      container ? container->MnemonicPosition(static_cast<char>(LOWORD(m.WParam))) : -1;
  if (position < 0) {
    DefaultHandler(m);
    return;
  }
  m.Result = MAKELRESULT(position, MNC_EXECUTE);
}

}  // namespace casement
