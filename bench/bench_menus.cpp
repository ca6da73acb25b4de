// Menu scenarios: filling a popup menu through item objects, and rewriting one entry, against
// the raw menu calls that make the same native menus.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"

namespace {

using casement_bench::Scenario;

constexpr int kEntries = 100;

MENUITEMINFOA RawEntry(UINT id, char* text) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_TYPE | MIIM_DATA | MIIM_ID;
  info.fType = MFT_STRING;
  info.wID = id;
  info.dwTypeData = text;
  info.cch = lstrlenA(text);
  return info;
}

Scenario popup_construct(
    "menus: construct and destroy an empty popup menu (with its image list and font)", 2000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        casement::TPopupMenu menu;
        casement_bench::KeepAlive(menu.Handle());
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) DestroyMenu(CreatePopupMenu());
    });

casement::TPopupMenu* g_popup = nullptr;
HMENU g_rawPopup = nullptr;

Scenario popup_fill(
    "menus: add 100 items to a popup menu, then destroy the items", 300,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        std::vector<casement::TMenuItem> items(kEntries);
        for (int k = 0; k < kEntries; ++k) {
          items[k].Caption("Entry");
          items[k].Command(k + 1);
          g_popup->Add(&items[k]);
        }
      }
    },
    [](int n) {
      char text[] = "Entry";
      for (int i = 0; i < n; ++i) {
        for (int k = 0; k < kEntries; ++k) {
          MENUITEMINFOA info = RawEntry(k + 1, text);
          InsertMenuItemA(g_rawPopup, k, TRUE, &info);
        }
        for (int k = 0; k < kEntries; ++k) RemoveMenu(g_rawPopup, 0, MF_BYPOSITION);
      }
    },
    [] {
      g_popup = new casement::TPopupMenu();
      g_rawPopup = CreatePopupMenu();
    },
    [] {
      delete g_popup;
      DestroyMenu(g_rawPopup);
    });

std::unique_ptr<casement::TMenuItem> g_parent;
std::vector<casement::TMenuItem>* g_children = nullptr;

Scenario caption_write(
    "menus: Caption write on the last of 50 entries of a sub-menu", 100000,
    [](int n) {
      casement::TMenuItem& last = (*g_children)[49];
      for (int i = 0; i < n; ++i) last.Caption((i & 1) ? "Odd" : "Even");
    },
    [](int n) {
      char odd[] = "Odd", even[] = "Even";
      for (int i = 0; i < n; ++i) {
        MENUITEMINFOA info = RawEntry(50, (i & 1) ? odd : even);
        SetMenuItemInfoA(g_parent->Handle(), 49, TRUE, &info);
      }
    },
    [] {
      g_parent = std::make_unique<casement::TMenuItem>();
      g_children = new std::vector<casement::TMenuItem>(50);
      for (casement::TMenuItem& child : *g_children) g_parent->Add(&child);
    },
    [] {
      delete g_children;
      g_parent.reset();
    });

}  // namespace
