#include "menus/menu_container.h"

#include "collections/index_range.h"
#include "core/user_handle.h"
#include "menus/menu_item.h"

namespace casement {

namespace {

MENUINFO MenuInfo(UINT mask) {
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

HBRUSH BackgroundOf(HMENU menu) {
  MENUINFO info = MenuInfo(MIM_BACKGROUND);
  return menu && GetMenuInfo(menu, &info) ? info.hbrBack : nullptr;
}

}  // namespace

TMenuContainer::TMenuContainer(TMenuItem* owner, HMENU handle, int subMenus)
    : Owner_(owner), Handle_(CanonicalHandle(handle)), SubMenus_(subMenus) {
  MarkHandle();
}

TMenuContainer::TMenuContainer(HMENU(WINAPI* make)(), void (*made)(TMenuContainer*), int subMenus)
    : Owner_(nullptr), Handle_(nullptr), Make_(make), Made_(made), SubMenus_(subMenus) {}

// A native menu is a USER handle and a round trip to the window system: most forms and controls
// never show their popup menu, so it is made on demand.
HMENU TMenuContainer::Handle() const {
  if (!Handle_ && Make_) {
    auto* self = const_cast<TMenuContainer*>(this);
    Handle_ = CanonicalHandle(Make_());
    self->MarkHandle();
    if (Handle_ && Made_) Made_(self);
  }
  return Handle_;
}

// Only entries that carry a sub-menu need to come out first: DestroyMenu would destroy the
// sub-menu with them. Walking backwards keeps the earlier native positions valid. A native menu
// that the system has already destroyed (a bar that died with its window, and the drop-downs
// attached to it) is left alone: its handle may by now name another menu.
TMenuContainer::~TMenuContainer() {
  HBRUSH background = nullptr;
  bool alive = HandleAlive(&background);
  UINT position = Position(Count());
  for (auto it = Items_.rbegin(); it != Items_.rend(); ++it) {
    TMenuItem* item = *it;
    if (alive && item->Visible_ && item->Handle()) RemoveMenu(Handle_, position - 1, MF_BYPOSITION);
    if (item->Visible_) --position;
    DropBackground(item, alive, background);
    Unlink(item);
  }
  if (alive) DestroyMenu(Handle_);
}

// GetMenuInfo fails for a handle that is no menu; the menu data tells this container's menu from
// another that has since been given the same handle value.
bool TMenuContainer::HandleAlive(HBRUSH* background) const {
  MENUINFO info = MenuInfo(MIM_MENUDATA | MIM_BACKGROUND);
  bool alive = Handle_ && GetMenuInfo(Handle_, &info) &&
               info.dwMenuData == reinterpret_cast<ULONG_PTR>(this);
  if (background) *background = alive ? info.hbrBack : nullptr;
  return alive;
}

TMenuItem* TMenuContainer::Item(int index) const {
  return IndexInRange(index, Items_.size()) ? Items_[index] : nullptr;
}

TMenuItem* TMenuContainer::Item(int index, TMenuItem* item) {
  if (!IndexInRange(index, Items_.size())) return nullptr;
  if (Items_[index] == item) return item;
  if (IndexOf(item) != -1 || !CanHold(item)) return nullptr;
  Remove(Items_[index]);
  Place(index, item);
  return item;
}

int TMenuContainer::IndexOf(const TMenuItem* item) const {
  if (!item || item->List_ != this) return -1;
  for (size_t i = 0; i < Items_.size(); ++i)
    if (Items_[i] == item) return static_cast<int>(i);
  return -1;
}

int TMenuContainer::Add(TMenuItem* item) {
  int index = IndexOf(item);
  return index != -1 ? index : Place(Count(), item);
}

int TMenuContainer::Insert(int index, TMenuItem* item) {
  int existing = IndexOf(item);
  if (existing != -1) return existing;
  return IndexInRange(index, Items_.size()) ? Place(index, item) : 0;
}

int TMenuContainer::Remove(TMenuItem* item) {
  int index = IndexOf(item);
  if (index == -1) return -1;
  HBRUSH background = nullptr;
  bool alive = HandleAlive(&background);
  if (alive) item->Visible(0);
  DropBackground(item, alive, background);
  Items_.erase(Items_.begin() + index);
  Unlink(item);
  Renumber();
  return index;
}

TMenuItem* TMenuContainer::Find(int command) const {
  for (TMenuItem* item : Items_) {
    if (item->Command_ == command) return item;
    if (TMenuItem* found = item->Find(command)) return found;
  }
  return nullptr;
}

const TMenuContainer* TMenuContainer::ContainerOf(HMENU menu) const {
  if (!menu) return nullptr;
  if (SameUserHandle(Handle_, menu)) return this;
  for (const TMenuItem* item : Items_)
    if (const TMenuContainer* found = item->ContainerOf(menu)) return found;
  return nullptr;
}

int TMenuContainer::MnemonicPosition(char key) const {
  // CharLowerA converts a single character passed in the low word of the pointer.
  const auto lower = [](char c) {
    return static_cast<char>(reinterpret_cast<ULONG_PTR>(CharLowerA(
        reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<unsigned char>(c))))));
  };
  for (size_t i = 0; key && i < Items_.size(); ++i) {
    const TMenuItem* item = Items_[i];
    const char mnemonic = MnemonicOf(item->Caption_);
    if (item->Visible_ && mnemonic && lower(mnemonic) == lower(key))
      return static_cast<int>(Position(static_cast<int>(i)));
  }
  return -1;
}

int TMenuContainer::Place(int index, TMenuItem* item) {
  if (!CanHold(item)) return 0;
  if (item->List_) item->List_->Remove(item);
  // Entries of sub-menus and of popup menus raise commands; a bar's top-level entries open
  // drop-downs.
  if ((Owner_ || !SubMenus_) && item->Command_ <= 0) item->Command_ = ++MenuCommandCounter;
  if (Owner_) CreateHandle();
  if (SubMenus_) static_cast<TMenuContainer*>(item)->CreateHandle();
  Items_.insert(Items_.begin() + index, item);
  item->List_ = this;
  item->Parent_ = Owner_;
  item->ParentMenu_ = Owner_ ? nullptr : Handle();
  Renumber();
  item->Visible(-1);
  return item->Visible_ ? 1 : 0;
}

// An item may not hold itself or any item above it: the native menus would form a cycle.
bool TMenuContainer::CanHold(const TMenuItem* item) const {
  if (!item) return false;
  for (const TMenuItem* above = Owner_; above;
       above = above->List_ ? above->List_->Owner_ : nullptr)
    if (above == item) return false;
  return true;
}

void TMenuContainer::Unlink(TMenuItem* item) {
  ++MenuShortCutVersion;
  item->List_ = nullptr;
  item->Parent_ = nullptr;
  item->ParentMenu_ = nullptr;
  item->Visible_ = 0;
}

void TMenuContainer::Renumber() {
  for (size_t i = 0; i < Items_.size(); ++i) Items_[i]->MenuIndex_ = static_cast<int>(i);
}

void TMenuContainer::CreateHandle() {
  if (Handle_ || !Owner_) return;
  Handle_ = CanonicalHandle(CreatePopupMenu());
  MarkHandle();
  Owner_->UpdateEntry();
}

void TMenuContainer::MarkHandle() {
  MENUINFO info = MenuInfo(MIM_MENUDATA);
  info.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
  if (Handle_) SetMenuInfo(Handle_, &info);
}

UINT TMenuContainer::Position(int index) const {
  UINT shown = 0;
  for (int i = 0; i < index && i < Count(); ++i)
    if (Items_[i]->Visible_) ++shown;
  return shown;
}

void TMenuContainer::Redraw() const {
  if (BarWindow_) DrawMenuBar(BarWindow_);
}

// A dead menu's brush cannot be read any more; a brush below it can only be the bar's, so the
// leaving item drops whatever brush its sub-menus show.
void TMenuContainer::DropBackground(TMenuItem* item, bool alive, HBRUSH brush) {
  if (alive && !brush) return;
  ReplaceBackgroundOf(item->Handle(), brush, nullptr);
  item->ReplaceBackground(brush, nullptr);
}

void TMenuContainer::ReplaceBackground(HBRUSH from, HBRUSH to) const {
  for (TMenuItem* item : Items_) {
    ReplaceBackgroundOf(item->Handle(), from, to);
    item->ReplaceBackground(from, to);
  }
}

void TMenuContainer::ReplaceBackgroundOf(HMENU menu, HBRUSH from, HBRUSH to) {
  if (!menu || (from && BackgroundOf(menu) != from)) return;
  MENUINFO info = MenuInfo(MIM_BACKGROUND);
  info.hbrBack = to;
  SetMenuInfo(menu, &info);
}

}  // namespace casement
