// TMenuContainer: one native menu together with the items it shows, in menu order. A menu item
// (its own sub-menu), TMenu (a menu bar) and TPopupMenu are containers, so all three keep their
// native entries in step with the object tree the same way.
//
// Positions: an item's MenuIndex is its place in the container; its native position is the
// number of shown items before it (see TMenuItem::Visible). While every item is shown the two
// are equal, and a hidden entry never puts its siblings' entries out of step.
//
// Lifetime: items belong to the application and a container only points to them. An item is in
// at most one container at a time: placing it in another takes it out of the old one first. The
// container owns its native menu; before destroying it, it takes its items' entries out
// (RemoveMenu, which leaves the sub-menus the items own alive) and clears the items' links, so
// whichever of container and item dies first, every native menu is destroyed exactly once.
#pragma once

#include <windows.h>

#include <vector>

namespace casement {

class TMenuItem;

class TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------

  TMenuContainer(const TMenuContainer&) = delete;
  TMenuContainer& operator=(const TMenuContainer&) = delete;

  // --- properties ---------------------------------------------------------------------------

  int Count() const { return static_cast<int>(Items_.size()); }
  void Count(int) {}  // read only: writing does nothing
  // The item at index, or null outside 0 to Count - 1.
  TMenuItem* Item(int index) const;
  // Puts item at index in place of the item there, which leaves as with Remove; the new item's
  // entry takes the same native position. Returns item, or null (changing nothing) when index is
  // outside 0 to Count - 1, or item is null, already held here, or holds this container.
  TMenuItem* Item(int index, TMenuItem* item);
  // The native menu; owned.
  HMENU Handle() const { return Handle_; }

  // --- operations ---------------------------------------------------------------------------

  // Position of item, or -1.
  int IndexOf(const TMenuItem* item) const;
  // Appends item and inserts its entry (InsertMenuItemA by position). Returns the existing
  // position when item is already held; otherwise the result of InsertMenuItemA (non-zero on
  // success), 0 for a null item or one that holds this container.
  int Add(TMenuItem* item);
  // Inserts item before the item at index, then renumbers. Returns the existing position when
  // item is already held, 0 when index is not an existing position (so Insert never appends);
  // otherwise as Add.
  int Insert(int index, TMenuItem* item);
  // Takes item out: its native entry goes first (RemoveMenu by position, before renumbering),
  // then the later items move down and are renumbered. The item keeps its own sub-menu and loses
  // its links to this container. Returns the position it had, or -1 when it is not held here.
  int Remove(TMenuItem* item);
  // Depth-first in menu order: each item is returned when its Command matches, otherwise its own
  // items are searched before the next item. Null when nothing matches.
  TMenuItem* Find(int command) const;

 protected:
  // owner: the item whose sub-menu this container is, or null for a menu bar or popup menu.
  // handle: the native menu, or null for an item, which makes one (CreatePopupMenu) with its
  // first child. subMenus: every item placed here gets a sub-menu of its own (a bar's drop-downs).
  TMenuContainer(TMenuItem* owner, HMENU handle, int subMenus);
  // Takes every item out, its entry too when it carries a sub-menu (RemoveMenu), then
  // DestroyMenu(Handle).
  ~TMenuContainer();

  // The window whose menu bar shows this container; DrawMenuBar after each change of an entry.
  HWND BarWindow() const { return BarWindow_; }
  void BarWindow(HWND window) { BarWindow_ = window; }

 private:
  friend class TMenuItem;

  int Place(int index, TMenuItem* item);
  bool CanHold(const TMenuItem* item) const;
  // Clears the links of an item that leaves; it is no longer shown.
  static void Unlink(TMenuItem* item);
  void Renumber();
  // CreatePopupMenu for an item that has none yet; the item's own entry is rewritten so that it
  // shows the new sub-menu.
  void CreateHandle();
  // Native position of the entry of the item at index: the shown items before it.
  UINT Position(int index) const;
  void Redraw() const;
  // A sub-menu leaving this menu stops using this menu's background brush, which the menu bar
  // deletes when its colour changes or it dies.
  void DropBackground(TMenuItem* item) const;

  TMenuItem* Owner_;
  HMENU Handle_;
  int SubMenus_;
  HWND BarWindow_ = nullptr;
  std::vector<TMenuItem*> Items_;
};

}  // namespace casement
