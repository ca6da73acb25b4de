/// @class casement::TMenuItem
/// TMenuItem: one entry of a native menu, and the container of the entries of its own sub-menu.
///
/// Every setter mirrors its value into the entry at once, addressing the native menu that shows
/// the item (its container) by the entry's native position. An item gets its sub-menu with its
/// first child, or when a menu bar takes it, and destroys it in its destructor. The window that
/// owns the menu finds the item of a WM_COMMAND with Find and calls Click.
///
/// The entry description written by every insert and rewrite (MENUITEMINFOA):
/// <pre>
///   fMask    MIIM_STATE | MIIM_TYPE | MIIM_DATA, plus MIIM_SUBMENU with a sub-menu, else MIIM_ID
///   fType    MFT_SEPARATOR for the caption "-", else MFT_STRING (MFT_OWNERDRAW once the menu
///            bar switched the entry to owner drawing), plus MFT_RADIOCHECK for a radio item
///   fState   MFS_DISABLED when not Enabled, plus MFS_CHECKED when Checked
///   wID      Command; hSubMenu Handle; dwItemData the item itself; dwTypeData, cch the caption,
///            followed by a tab and ShortCutText(ShortCut) when the item has a shortcut
/// </pre>
/// An empty caption is written as an empty string entry (cch 0) and stays empty in the item.
///
/// Items belong to the application; the item's destructor takes it out of its container and
/// detaches its children (see TMenuContainer).
/// @ingroup menus
#pragma once

#include <windows.h>

#include <string>

#include "menus/menu_container.h"

namespace casement {
/// @addtogroup menus
/// @{

/// The process-wide command counter: an item added to another item or to a popup menu without a
/// positive Command gets the counter's next value, so the first identifier handed out is 1.
extern int MenuCommandCounter;

/// Keyboard shortcuts: a virtual-key code in the low byte and modifier bits above it; 0 is none.
constexpr int scShift = 0x2000;
/// The Ctrl key.
constexpr int scCtrl = 0x4000;
/// The Alt key.
constexpr int scAlt = 0x8000;
/// The shortcut of a virtual key (its low byte) with modifiers, any of scCtrl, scShift and scAlt
/// (other bits are dropped).
constexpr int ShortCut(WORD key, int modifiers) {
  return (key & 0xFF) | (modifiers & (scShift | scCtrl | scAlt));
}
/// The text a menu entry shows for a shortcut: modifiers in the order Ctrl, Shift, Alt, then the
/// key ("Ctrl+S", "Ctrl+Shift+F5", "Del"); "" for 0 or a shortcut without key.
std::string ShortCutText(int shortCut);
/// Bumped by every change that may change the shortcuts a menu offers (a shortcut or command
/// written, an entry shown, hidden, placed or taken out): a window that keeps an accelerator table
/// of its menus rebuilds it when the value differs from the one it built it at.
extern unsigned MenuShortCutVersion;
/// The mnemonic of a caption: the character after the first single '&' ("&&" is a plain '&'),
/// or 0 when it has none.
char MnemonicOf(const std::string& caption);
/// The caption as drawn: each "&&" becomes '&' and every other '&' goes.
std::string WithoutMnemonicMarks(const std::string& caption);

class TMenuItem : public TMenuContainer {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// An item without caption or command, in no menu; its sub-menu is made with its first child.
  TMenuItem();
  /// Leaves its container; the container part then detaches the children and destroys Handle.
  ~TMenuItem();

  /// The class name, "TMenuItem".
  static std::string TypeName() { return "TMenuItem"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  /// Count and Item (the children) and Handle (the item's own sub-menu) come from
  /// TMenuContainer.
  //@{

  /// The item whose sub-menu holds this item; null for an item held by a menu, or by nothing.
  /// Add, Insert and Remove keep it; writing it is a plain store.
  TMenuItem* Parent() const { return Parent_; }
  void Parent(TMenuItem* value) { Parent_ = value; }
  /// "-" makes the entry a separator; "&" marks the next character as the entry's mnemonic.
  /// SetMenuItemInfoA with the entry description.
  std::string Caption() const { return Caption_; }
  void Caption(const std::string& value);
  /// CheckMenuItem by position, MF_CHECKED or MF_UNCHECKED.
  int Checked() const { return Checked_; }
  void Checked(int value);
  /// The last value written. Writing any value makes this item the one checked radio entry among
  /// its siblings: the siblings' entries are rewritten unchecked (Checked 0) and without
  /// MFT_RADIOCHECK, and this entry with MFT_RADIOCHECK and MFS_CHECKED (SetMenuItemInfoA).
  int RadioItem() const { return RadioItem_; }
  void RadioItem(int value);
  /// EnableMenuItem by position: MF_GRAYED | MF_DISABLED for zero, MF_ENABLED otherwise.
  int Enabled() const { return Enabled_; }
  void Enabled(int value);
  /// Whether the entry is shown (-1) or not (0). An item is shown once a container takes it.
  /// Writing zero to a shown item takes the entry out (RemoveMenu by position); writing non-zero
  /// to a hidden one inserts it again (InsertMenuItemA) at its native position, which is MenuIndex
  /// while the siblings before it are shown. Other writes change nothing.
  int Visible() const { return Visible_; }
  void Visible(int value);
  /// Position in the container, kept by Add, Insert and Remove; writing it is a plain store.
  int MenuIndex() const { return MenuIndex_; }
  void MenuIndex(int value) { MenuIndex_ = value; }
  /// Image beside the text of an owner-drawn entry; -1 for none.
  int ImageIndex() const { return ImageIndex_; }
  void ImageIndex(int value) { ImageIndex_ = value; }
  /// The handle of the menu bar or popup menu that holds this item directly, else null.
  HMENU ParentMenu() const { return ParentMenu_; }
  /// wID of the entry; writing it rewrites the entry (SetMenuItemInfoA).
  int Command() const { return Command_; }
  void Command(int value);
  /// The keyboard shortcut (ShortCut(key, modifiers)); 0 for none. The entry shows its text after
  /// a tab (SetMenuItemInfoA), and the form whose menu bar or popup menu holds the item runs the
  /// item's OnClick for the key (see TForm).
  int ShortCut() const { return ShortCut_; }
  void ShortCut(int value);

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  /// IndexOf, Add, Insert, Remove and Find, on the children, come from TMenuContainer. A child
  /// without a positive Command is numbered from MenuCommandCounter when Add or Insert takes it;
  /// this item's sub-menu is created with its first child.
  //@{


  /// Calls OnClick with the item when the slot is set.
  void Click();

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// The entry was chosen (its command arrived at the window of its menu), or Click was called.
  void (*OnClick)(TMenuItem* sender) = nullptr;

  //@}
 private:
  friend class TMenuContainer;
  friend class TMenu;

  /// The native menu that shows the entry, and the entry's position in it.
  HMENU Container() const;
  UINT Position() const;
  void Describe(MENUITEMINFOA& info);
  /// SetMenuItemInfoA with the description, when the entry is shown.
  void UpdateEntry();
  /// DrawMenuBar when the entry is on a menu bar.
  void RedrawBar() const;
  /// Switches the entries of the whole sub-menu tree to owner drawing.
  void OwnerDrawChildren();

  TMenuItem* Parent_ = nullptr;
  std::string Caption_;
  int Checked_ = 0;
  int RadioItem_ = 0;
  int Enabled_ = 1;
  int Visible_ = 0;
  int MenuIndex_ = 0;
  int ImageIndex_ = -1;
  HMENU ParentMenu_ = nullptr;
  int Command_ = 0;
  int ShortCut_ = 0;
  /// The text of the entry (caption and shortcut) while a description points to it.
  std::string EntryText_;
  /// The container that holds the item, or null.
  TMenuContainer* List_ = nullptr;
  /// The entry carries MFT_RADIOCHECK / MFT_OWNERDRAW.
  int RadioCheck_ = 0;
  int OwnerDrawn_ = 0;
};

/// @}
}  // namespace casement
