/// @class casement::TMenuContainer
/// TMenuContainer: one native menu together with the items it shows, in menu order. A menu item
/// (its own sub-menu), TMenu (a menu bar) and TPopupMenu are containers, so all three keep their
/// native entries in step with the object tree the same way.
///
/// Positions: an item's MenuIndex is its place in the container; its native position is the
/// number of shown items before it (see TMenuItem::Visible). While every item is shown the two
/// are equal, and a hidden entry never puts its siblings' entries out of step.
///
/// Lifetime: items belong to the application and a container only points to them. An item is in
/// at most one container at a time: placing it in another takes it out of the old one first. The
/// container owns its native menu; before destroying it, it takes its items' entries out
/// (RemoveMenu, which leaves the sub-menus the items own alive) and clears the items' links, so
/// whichever of container and item dies first, every native menu is destroyed exactly once.
///
/// Native menus that die behind the objects' backs: the system destroys a menu bar together with
/// the window that shows it, and with it every drop-down attached to the bar (hidden entries'
/// sub-menus are not attached and survive). Every native menu the library makes carries its
/// container in its menu data (MIM_MENUDATA; applications leave it alone), and a container whose
/// handle is no longer a menu marked as its own neither takes entries out of it nor destroys it,
/// since the handle value may by then belong to another menu. Such objects stay safe to destroy
/// in any order; the native calls of their other operations fail, and only the members change.
/// @ingroup menus
#pragma once

#include <windows.h>

#include <vector>

namespace casement {
/// @addtogroup menus
/// @{

class TMenuItem;

class TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  TMenuContainer(const TMenuContainer&) = delete;
  TMenuContainer& operator=(const TMenuContainer&) = delete;

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The number of items.
  int Count() const { return static_cast<int>(Items_.size()); }
  void Count(int) {}  // read only: writing does nothing
  /// The item at index, or null outside 0 to Count - 1.
  TMenuItem* Item(int index) const;
  /// Puts item at index in place of the item there, which leaves as with Remove; the new item's
  /// entry takes the same native position. Returns item, or null (changing nothing) when index is
  /// outside 0 to Count - 1, or item is null, already held here, or holds this container.
  TMenuItem* Item(int index, TMenuItem* item);
  /// The native menu; owned. A menu bar's and a popup menu's native menu is made when it is first
  /// needed: by this read, or by the first item placed in it. An item's sub-menu is made with its
  /// first child; reading it does not make it.
  HMENU Handle() const;
  /// Whether the native menu has been made (no read of Handle needed).
  bool HandleAllocated() const { return Handle_ != nullptr; }

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Position of item, or -1.
  int IndexOf(const TMenuItem* item) const;
  /// Appends item and inserts its entry (InsertMenuItemA by position). Returns the existing
  /// position when item is already held; otherwise the result of InsertMenuItemA (non-zero on
  /// success), 0 for a null item or one that holds this container.
  int Add(TMenuItem* item);
  /// Inserts item before the item at index, then renumbers. Returns the existing position when
  /// item is already held, 0 when index is not an existing position (so Insert never appends);
  /// otherwise as Add.
  int Insert(int index, TMenuItem* item);
  /// Takes item out: its native entry goes first (RemoveMenu by position, before renumbering),
  /// then the later items move down and are renumbered. The item keeps its own sub-menu and loses
  /// its links to this container. Returns the position it had, or -1 when it is not held here.
  int Remove(TMenuItem* item);
  /// Depth-first in menu order: each item is returned when its Command matches, otherwise its own
  /// items are searched before the next item. Null when nothing matches.
  TMenuItem* Find(int command) const;
  /// This container or the one below it whose native menu is menu; null when none is.
  const TMenuContainer* ContainerOf(HMENU menu) const;
  /// The answer to WM_MENUCHAR for this container's menu: the native position of the first shown
  /// entry whose caption's mnemonic is key (in any case), or -1 when none has it.
  int MnemonicPosition(char key) const;

  //@}
 protected:
  /// owner: the item whose sub-menu this container is, or null for a menu bar or popup menu.
  /// handle: the native menu, or null for an item, which makes one (CreatePopupMenu) with its
  /// first child. subMenus: every item placed here gets a sub-menu of its own (a bar's drop-downs).
  TMenuContainer(TMenuItem* owner, HMENU handle, int subMenus);
  /// A menu bar or popup menu whose native menu make() makes when first needed; made, when given,
  /// is then called with the container (a bar colours and attaches itself).
  TMenuContainer(HMENU(WINAPI* make)(), void (*made)(TMenuContainer*), int subMenus);
  /// Takes every item out, its entry too when it carries a sub-menu (RemoveMenu), then
  /// DestroyMenu(Handle).
  ~TMenuContainer();

  /// The window whose menu bar shows this container; DrawMenuBar after each change of an entry.
  HWND BarWindow() const { return BarWindow_; }
  void BarWindow(HWND window) { BarWindow_ = window; }

  /// Whether Handle still is this container's native menu (see Lifetime above); background, when
  /// given, receives the menu's background brush (null when the menu is dead).
  bool HandleAlive(HBRUSH* background = nullptr) const;
  /// Gives the sub-menu of every item below this container, shown or hidden, the background brush
  /// to: all of them when from is null, otherwise those whose brush is from.
  void ReplaceBackground(HBRUSH from, HBRUSH to) const;
  /// SetMenuInfo(menu, MIM_BACKGROUND, to) when menu exists and, unless from is null, shows from.
  static void ReplaceBackgroundOf(HMENU menu, HBRUSH from, HBRUSH to);

 private:
  friend class TMenuItem;

  int Place(int index, TMenuItem* item);
  bool CanHold(const TMenuItem* item) const;
  /// Clears the links of an item that leaves; it is no longer shown.
  static void Unlink(TMenuItem* item);
  void Renumber();
  /// CreatePopupMenu for an item that has none yet; the item's own entry is rewritten so that it
  /// shows the new sub-menu.
  void CreateHandle();
  /// Native position of the entry of the item at index: the shown items before it.
  UINT Position(int index) const;
  void Redraw() const;
  /// An item leaving this menu takes its sub-menu and every sub-menu below it, hidden ones too,
  /// off this menu's background brush, which the menu bar deletes when its colour changes or it
  /// dies. alive, brush: what HandleAlive() reported for this menu.
  static void DropBackground(TMenuItem* item, bool alive, HBRUSH brush);
  /// Marks Handle as this container's (MIM_MENUDATA := this).
  void MarkHandle();

  TMenuItem* Owner_;
  mutable HMENU Handle_;
  HMENU(WINAPI* Make_)() = nullptr;
  void (*Made_)(TMenuContainer*) = nullptr;
  int SubMenus_;
  HWND BarWindow_ = nullptr;
  std::vector<TMenuItem*> Items_;
};

/// @}
}  // namespace casement
