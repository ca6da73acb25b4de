// Shared helpers of the menu tests: reading native entries back, an owner window that records
// what its menus send it, and a recorder of every DestroyMenu call the program makes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "menus/menu_container.h"
#include "menus/menu_item.h"

namespace casement_test {

// One native entry as GetMenuItemInfoA reports it (by position).
struct NativeEntry {
  UINT type = 0;
  UINT state = 0;
  UINT id = 0;
  HMENU subMenu = nullptr;
  ULONG_PTR data = 0;
  std::string text;
};

NativeEntry ReadEntry(HMENU menu, UINT position);

// The items whose entries menu shows, in native order (each entry's item data), or null for an
// entry that carries no item.
std::vector<const casement::TMenuItem*> NativeItems(HMENU menu);

// The shown items of container, in order: what the native menu should hold.
std::vector<const casement::TMenuItem*> ShownItems(const casement::TMenuContainer& container);

// A failure message for every native entry of container that differs from its item (order,
// text, separator, enabled and checked state, identifier or sub-menu); empty when all match.
std::string Mismatches(const casement::TMenuContainer& container);

// A visible top-level window of a raw class (DefWindowProcA for everything it does not record)
// that records the menu messages it receives. One lives at a time.
class OwnerWindow {
 public:
  // menuName: the window's class carries that menu name (a class per name, registered once).
  explicit OwnerWindow(const char* menuName = nullptr);
  ~OwnerWindow();
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  // LOWORD(wParam) of every WM_COMMAND with lParam 0.
  const std::vector<int>& Commands() const { return commands_; }
  // wParam of every WM_INITMENUPOPUP.
  const std::vector<HMENU>& OpenedMenus() const { return opened_; }
  static const char* ClassName(const char* menuName);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND hwnd_;
  std::vector<int> commands_;
  std::vector<HMENU> opened_;
};

// While it lives, the program's import of user32!DestroyMenu goes through a recorder that keeps
// every handle passed and whether it was still a live menu at the call.
class DestroyMenuRecorder {
 public:
  struct Call {
    HMENU menu;
    bool alive;
  };
  DestroyMenuRecorder();
  ~DestroyMenuRecorder();
  DestroyMenuRecorder(const DestroyMenuRecorder&) = delete;
  DestroyMenuRecorder& operator=(const DestroyMenuRecorder&) = delete;

  const std::vector<Call>& Calls() const { return calls_; }
  // How often menu was passed.
  int Count(HMENU menu) const;

 private:
  static BOOL WINAPI Record(HMENU menu);

  std::vector<Call> calls_;
};

// Runs fn from a thread timer after delayMs, while whatever modal loop is running dispatches.
void AfterDelay(UINT delayMs, void (*fn)());
// Kills every timer of AfterDelay that has not fired yet.
void CancelDelays();

}  // namespace casement_test
