// Menu scenarios: filling a popup menu through item objects, rewriting one entry, and colouring
// a menu bar, against the raw menu calls that make the same native menus. Every scenario checks
// that both sides did their work and stops the program when one did not.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "menus/menu.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"

namespace {

using casement_bench::Scenario;

constexpr int kEntries = 100;

// Ends the whole program with status 1 on the first failure. Several calls sit inside the timed
// loops, so their cost is part of the measured time.
void Require(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "bench_menus: %s failed\n", what);
  std::exit(1);
}

// The position counts from zero. The result is read from the native menu, cut to 63 characters by
// the buffer, and empty when the call fails.
std::string EntryText(HMENU menu, UINT position) {
  char text[64] = {};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  info.cch = sizeof text;
  return GetMenuItemInfoA(menu, position, TRUE, &info) ? text : "";
}

HBRUSH BackgroundOf(HMENU menu) {
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  return GetMenuInfo(menu, &info) ? info.hbrBack : nullptr;
}

// A null brush makes GetObjectA return 0, so the answer is CLR_INVALID, which no RGB value equals;
// a comparison with an expected colour then fails.
COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH logBrush = {};
  return GetObjectA(brush, sizeof logBrush, &logBrush) ? logBrush.lbColor : CLR_INVALID;
}

// Keeps the pointer to the text, not a copy, so the buffer must live until the menu call. Passed
// to SetMenuItemInfoA it rewrites state, data and ID as well as the text.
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
    "menus: construct and destroy an empty popup menu (its native menu read)", 2000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        casement::TPopupMenu menu;
        Require(IsMenu(menu.Handle()), "library popup menu construction");
      }
    },
    [](int n) {
      // DestroyMenu fails on a null handle, so the one check covers the creation too.
      for (int i = 0; i < n; ++i) Require(DestroyMenu(CreatePopupMenu()), "raw popup menu");
    });

casement::TPopupMenu* g_popup = nullptr;
HMENU g_rawPopup = nullptr;

Scenario popup_fill(
    "menus: add 100 items to a popup menu, then destroy the items", 300,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        // Built anew in each round and never resized, as the menu is given the items' addresses.
        // Its destruction at the end of the round takes the entries out of the menu again.
        std::vector<casement::TMenuItem> items(kEntries);
        for (int k = 0; k < kEntries; ++k) {
          items[k].Caption("Entry");
          items[k].Command(k + 1);
          Require(g_popup->Add(&items[k]) != 0, "library Add");
        }
        // Also proves that the round before left nothing behind: leftovers would make it 200 in
        // the second round.
        Require(GetMenuItemCount(g_popup->Handle()) == kEntries, "library fill");
      }
      Require(GetMenuItemCount(g_popup->Handle()) == 0, "library item destruction");
    },
    [](int n) {
      char text[] = "Entry";
      for (int i = 0; i < n; ++i) {
        for (int k = 0; k < kEntries; ++k) {
          MENUITEMINFOA info = RawEntry(k + 1, text);
          Require(InsertMenuItemA(g_rawPopup, k, TRUE, &info), "raw InsertMenuItemA");
        }
        // Position 0 every time, because the remaining entries move up. Removing at k would fail
        // at k = 50, when only positions 0 to 49 are left.
        for (int k = 0; k < kEntries; ++k)
          Require(RemoveMenu(g_rawPopup, 0, MF_BYPOSITION), "raw RemoveMenu");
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

// Both sides write to this one sub-menu, the raw side through its native handle.
std::unique_ptr<casement::TMenuItem> g_parent;
std::vector<casement::TMenuItem>* g_children = nullptr;

Scenario caption_write(
    "menus: Caption write on the last of 50 entries of a sub-menu", 100000,
    [](int n) {
      casement::TMenuItem& last = (*g_children)[49];
      for (int i = 0; i < n; ++i) last.Caption((i & 1) ? "Odd" : "Even");
      // The last i is n - 1: 99999 gives "Odd" for a full run, 0 gives "Even" for a run of one.
      Require(EntryText(g_parent->Handle(), 49) == ((n - 1) & 1 ? "Odd" : "Even"),
              "library Caption write");
    },
    [](int n) {
      char odd[] = "Odd", even[] = "Even";
      for (int i = 0; i < n; ++i) {
        MENUITEMINFOA info = RawEntry(50, (i & 1) ? odd : even);
        Require(SetMenuItemInfoA(g_parent->Handle(), 49, TRUE, &info), "raw SetMenuItemInfoA");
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

// A bar of 10 drop-downs with 10 entries each, two of the drop-downs hidden. The library gives
// every sub-menu the new brush, hidden ones too; the raw side colours the attached ones with
// MIM_APPLYTOSUBMENUS, which is all a raw program gets for one call.
constexpr int kDropDowns = 10;
std::unique_ptr<casement::TMenu> g_bar;
std::vector<casement::TMenuItem>* g_barItems = nullptr;
HMENU g_rawBar = nullptr;
// The brush the raw bar uses now; null until the first raw write.
HBRUSH g_rawBrush = nullptr;

Scenario color_write(
    "menus: Color write on a bar of 10 drop-downs (2 hidden) of 10 entries", 2000,
    [](int n) {
      for (int i = 0; i < n; ++i) g_bar->Color(RGB(i & 0xFF, 40, 80));
      HBRUSH brush = BackgroundOf(g_bar->Handle());
      // With n = 2000 the last red value is 1999 & 0xFF = 207.
      Require(BrushColor(brush) == RGB((n - 1) & 0xFF, 40, 80), "library Color write");
      // Compares handles, not colours: the hidden drop-down must share the bar's own brush.
      Require(BackgroundOf((*g_barItems)[1].Handle()) == brush, "library hidden drop-down brush");
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i & 0xFF, 40, 80));
        MENUINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
        info.hbrBack = brush;
        Require(brush && SetMenuInfo(g_rawBar, &info), "raw SetMenuInfo");
        // The old brush goes only after the new one is set, since the menus refer to it by handle
        // and do not copy it.
        if (g_rawBrush) Require(DeleteObject(g_rawBrush), "raw DeleteObject");
        g_rawBrush = brush;
      }
    },
    [] {
      g_bar = std::make_unique<casement::TMenu>();
      // 10 * (10 + 1) = 110 items: the drop-downs at 0 to 9, then their entries in groups of ten.
      g_barItems = new std::vector<casement::TMenuItem>(kDropDowns * (kEntries / 10 + 1));
      g_rawBar = CreateMenu();
      char text[] = "Entry";
      for (int d = 0; d < kDropDowns; ++d) {
        casement::TMenuItem& top = (*g_barItems)[d];
        g_bar->Add(&top);
        HMENU rawDropDown = CreatePopupMenu();
        for (int k = 0; k < kEntries / 10; ++k) {
          // Entry 3 of drop-down 2 is item 10 + 20 + 3 = 33; the last one is 109.
          top.Add(&(*g_barItems)[kDropDowns + d * (kEntries / 10) + k]);
          MENUITEMINFOA info = RawEntry(k + 1, text);
          InsertMenuItemA(rawDropDown, k, TRUE, &info);
        }
        AppendMenuA(g_rawBar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(rawDropDown), text);
      }
      (*g_barItems)[1].Visible(0);
      (*g_barItems)[5].Visible(0);
    },
    [] {
      g_bar.reset();
      delete g_barItems;
      // Destroys the attached drop-downs with the bar, so no menu refers to the brush when it is
      // deleted.
      DestroyMenu(g_rawBar);
      DeleteObject(g_rawBrush);
      // Without this, the first raw write after another set-up would delete a stale handle.
      g_rawBrush = nullptr;
    });

}  // namespace
