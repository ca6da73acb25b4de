/*
 * Compares the items of a menu container with the entries of its native menu, and gives the menu
 * tests an owner window, a record of DestroyMenu calls and delayed calls. Mismatches first
 * compares the order, by the item pointer stored in each entry's data, and then the entries one by
 * one. The window procedure and the DestroyMenu replacement are plain callbacks that reach their
 * object through a global pointer, so one OwnerWindow and one DestroyMenuRecorder can be served at
 * a time. Delayed functions wait in a map keyed by timer id and run when the thread dispatches
 * messages.
 */
#include "tests/menus/menu_fixture.h"

#include "tests/support/import_slot.h"

#include <cstring>
#include <map>
#include <sstream>

namespace casement_test {

using casement::TMenuContainer;
using casement::TMenuItem;

// Reads by position, not by id. If the call fails, the entry comes back as it was constructed.
NativeEntry ReadEntry(HMENU menu, UINT position) {
  char text[256] = {};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
  info.dwTypeData = text;
  // The count includes the terminating null, so at most 255 characters are read; a caption of 300
  // would show as a text mismatch.
  info.cch = sizeof text;
  NativeEntry entry;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return entry;
  entry.type = info.fType;
  entry.state = info.fState;
  entry.id = info.wID;
  entry.subMenu = info.hSubMenu;
  entry.data = info.dwItemData;
  if (!(info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW))) entry.text = text;
  return entry;
}

std::vector<const TMenuItem*> NativeItems(HMENU menu) {
  std::vector<const TMenuItem*> items;
  // For an invalid menu the count is -1, the loop does not run and the list is empty.
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i)
    items.push_back(reinterpret_cast<const TMenuItem*>(ReadEntry(menu, i).data));
  return items;
}

std::vector<const TMenuItem*> ShownItems(const TMenuContainer& container) {
  std::vector<const TMenuItem*> items;
  for (int i = 0; i < container.Count(); ++i)
    if (container.Item(i)->Visible()) items.push_back(container.Item(i));
  return items;
}

namespace {

std::string EntryMismatch(const NativeEntry& entry, const TMenuItem& item) {
  std::ostringstream out;
  const std::string caption = item.Caption();
  bool separator = caption == "-";
  if (separator != ((entry.type & MFT_SEPARATOR) != 0)) out << " separator";
  if (!separator && !(entry.type & MFT_OWNERDRAW) && entry.text != caption)
    out << " text '" << entry.text << "' for '" << caption << "'";
  // MFS_GRAYED covers two bits, so the masked state is compared with the whole value. The !
  // reduces Enabled to true or false, which makes -1 and 1 equal.
  if (!item.Enabled() != ((entry.state & MFS_GRAYED) == MFS_GRAYED)) out << " enabled";
  if (!item.Checked() != !(entry.state & MFS_CHECKED)) out << " checked";
  if (entry.subMenu != item.Handle()) out << " sub-menu";
  // The id is compared only for an item without a sub-menu.
  if (!item.Handle() && entry.id != static_cast<UINT>(item.Command())) out << " id";
  return out.str();
}

}  // namespace

std::string Mismatches(const TMenuContainer& container) {
  std::vector<const TMenuItem*> shown = ShownItems(container);
  std::vector<const TMenuItem*> native = NativeItems(container.Handle());
  // When the order differs, position i no longer pairs an item with its own entry, so the details
  // are skipped. The two counts in the message can be equal.
  if (shown != native)
    return "native order differs: " + std::to_string(native.size()) + " entries for " +
           std::to_string(shown.size()) + " shown items";
  std::string result;
  for (size_t i = 0; i < shown.size(); ++i) {
    std::string entry = EntryMismatch(ReadEntry(container.Handle(), i), *shown[i]);
    // A wrong check mark on the second entry gives "entry 1: checked"; an empty result means that
    // everything agrees.
    if (!entry.empty()) result += "entry " + std::to_string(i) + ":" + entry + "\n";
  }
  return result;
}

// --- OwnerWindow ------------------------------------------------------------------------------

namespace {
OwnerWindow* g_owner = nullptr;
}

// The menu belongs to the window class, so each menu name gets a class of its own, registered
// once. Null and "" share a key. The returned pointer stays valid because map nodes do not move
// when others are added.
const char* OwnerWindow::ClassName(const char* menuName) {
  static std::map<std::string, std::string> registered;
  std::string key = menuName ? menuName : "";
  auto found = registered.find(key);
  if (found != registered.end()) return found->second.c_str();
  std::string name = "CasementMenuOwner" + key;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = name.c_str();
  wc.lpszMenuName = menuName;
  RegisterClassExA(&wc);
  return registered.emplace(key, name).first->second.c_str();
}

OwnerWindow::OwnerWindow(const char* menuName) {
  // Set before the window is created, since CreateWindowExA already sends messages to Proc.
  g_owner = this;
  hwnd_ = CreateWindowExA(0, ClassName(menuName), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                          300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

OwnerWindow::~OwnerWindow() {
  DestroyWindow(hwnd_);
  g_owner = nullptr;
}

LRESULT CALLBACK OwnerWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // lParam is 0 for a command from a menu; a control would pass its window handle there.
  if (g_owner && msg == WM_COMMAND && lParam == 0) g_owner->commands_.push_back(LOWORD(wParam));
  if (g_owner && msg == WM_INITMENUPOPUP)
    g_owner->opened_.push_back(reinterpret_cast<HMENU>(wParam));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// --- DestroyMenuRecorder ----------------------------------------------------------------------

namespace {

using DestroyMenuFn = BOOL(WINAPI*)(HMENU);

DestroyMenuRecorder* g_recorder = nullptr;
DestroyMenuFn g_destroyMenu = nullptr;

void WriteDestroyMenuSlot(DestroyMenuFn fn) {
  void* previous = ReplaceImport("user32.dll", "DestroyMenu", reinterpret_cast<void*>(fn));
  // Only the first call keeps the previous pointer. When the slot is restored, the previous one is
  // Record, and storing that would make Record call itself without end.
  if (!g_destroyMenu) g_destroyMenu = reinterpret_cast<DestroyMenuFn>(previous);
}

}  // namespace

DestroyMenuRecorder::DestroyMenuRecorder() {
  g_recorder = this;
  WriteDestroyMenuSlot(&DestroyMenuRecorder::Record);
}

DestroyMenuRecorder::~DestroyMenuRecorder() {
  // The slot is restored before the pointer is cleared, the reverse of the constructor.
  WriteDestroyMenuSlot(g_destroyMenu);
  g_recorder = nullptr;
}

int DestroyMenuRecorder::Count(HMENU menu) const {
  int count = 0;
  for (const Call& call : calls_) count += call.menu == menu;
  return count;
}

BOOL WINAPI DestroyMenuRecorder::Record(HMENU menu) {
  // The handle is tested before the real call, which would make it dead in any case.
  if (g_recorder) g_recorder->calls_.push_back({menu, IsMenu(menu) != FALSE});
  return g_destroyMenu(menu);
}

// --- AfterDelay -------------------------------------------------------------------------------

namespace {

std::map<UINT_PTR, void (*)()>& PendingTimers() {
  static std::map<UINT_PTR, void (*)()> pending;
  return pending;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed, and each function is to run once.
  KillTimer(nullptr, id);
  auto found = PendingTimers().find(id);
  // A timer message already queued when CancelDelays ran can still arrive; its id is then no
  // longer in the map.
  if (found == PendingTimers().end()) return;
  void (*fn)() = found->second;
  // Erased before the call, so that fn can itself use AfterDelay or CancelDelays on the map.
  PendingTimers().erase(found);
  fn();
}

}  // namespace

void AfterDelay(UINT delayMs, void (*fn)()) {
  // Without a window, SetTimer ignores the id passed and returns a new one, which becomes the key.
  PendingTimers()[SetTimer(nullptr, 0, delayMs, RunPending)] = fn;
}

void CancelDelays() {
  for (const auto& pending : PendingTimers()) KillTimer(nullptr, pending.first);
  PendingTimers().clear();
}

}  // namespace casement_test
