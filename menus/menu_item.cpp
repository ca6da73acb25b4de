/*
 * Keeps each native menu entry in step with its item: a setter stores its value, then addresses
 * the entry by position in the menu of the container that holds the item. Insertion and rewriting
 * both build the whole entry from the members through Describe, while check and enable changes use
 * narrower calls. A hidden item only stores its values, which reach the menu when Visible inserts
 * the entry again. The text functions before the class members turn shortcuts and captions into
 * what an entry shows or answers to.
 */
#include "menus/menu_item.h"

namespace casement {

int MenuCommandCounter = 0;
unsigned MenuShortCutVersion = 0;

namespace {

struct KeyName {
  WORD key;
  const char* name;
};

// Looked up before the keyboard layout is asked: arrows and similar keys share scan codes with the
// numeric pad, so the layout could name them as pad keys.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},        {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},      {VK_LEFT, "Left"},      {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},     {VK_DELETE, "Del"},   {VK_ADD, "Num +"},
    {VK_SUBTRACT, "Num -"}, {VK_MULTIPLY, "Num *"}, {VK_DIVIDE, "Num /"},
};

std::string KeyText(WORD key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  // Punctuation and whatever else the keyboard layout names.
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  char name[32] = {};
  // GetKeyNameTextA expects the scan code in bits 16 to 23. A key without a scan code or name
  // yields "", and ShortCutText then drops the modifiers too.
  if (scan && GetKeyNameTextA(static_cast<LONG>(scan << 16), name, sizeof name) > 0) return name;
  return "";
}

}  // namespace

// For example, 0x6053 is scCtrl, scShift and key 0x53, giving "Ctrl+Shift+S".
std::string ShortCutText(int shortCut) {
  const std::string key = KeyText(static_cast<WORD>(shortCut & 0xFF));
  if (key.empty()) return "";
  std::string text;
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scAlt) text += "Alt+";
  return text + key;
}

char MnemonicOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    // Skips the second '&' of a pair so that it cannot start a mark: "A && &B" gives 'B'.
    ++i;
  }
  return 0;
}

std::string WithoutMnemonicMarks(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Steps over the mark and copies the next character untested, so "Save && E&xit" becomes "Save
    // & Exit"; a trailing '&' is dropped.
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    text += caption[i];
  }
  return text;
}

TMenuItem::TMenuItem() : TMenuContainer(this, nullptr, 0) {}

// Leaving happens here, while the item's own members still exist, because Remove reads and clears
// them.
TMenuItem::~TMenuItem() {
  if (List_) List_->Remove(this);
}

void TMenuItem::Caption(const std::string& value) {
  Caption_ = value;
  UpdateEntry();
}

void TMenuItem::Checked(int value) {
  Checked_ = value;
  if (Visible_)
    CheckMenuItem(Container(), Position(), MF_BYPOSITION | (value ? MF_CHECKED : MF_UNCHECKED));
}

void TMenuItem::RadioItem(int value) {
  RadioItem_ = value;
  for (int i = 0; List_ && i < List_->Count(); ++i) {
    TMenuItem* sibling = List_->Item(i);
    // Siblings with neither mark are skipped, which saves a rewrite; one with a plain check mark
    // loses it as well.
    if (sibling == this || (!sibling->Checked_ && !sibling->RadioCheck_)) continue;
    sibling->Checked_ = 0;
    sibling->RadioCheck_ = 0;
    sibling->UpdateEntry();
  }
  RadioCheck_ = -1;
  Checked_ = -1;
  UpdateEntry();
}

void TMenuItem::Enabled(int value) {
  Enabled_ = value;
  if (!Visible_) return;
  EnableMenuItem(Container(), Position(),
                 MF_BYPOSITION | (value ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  RedrawBar();
}

void TMenuItem::Visible(int value) {
  ++MenuShortCutVersion;
  if (value && !Visible_) {
    MENUITEMINFOA info;
    Describe(info);
    // The flag records what the native menu really holds: a failed insertion, such as for an item
    // in no container, leaves it 0.
    Visible_ = InsertMenuItemA(Container(), Position(), TRUE, &info) ? -1 : 0;
  } else if (!value && Visible_) {
    // RemoveMenu leaves the item's sub-menu alive, so a later insertion can attach it again.
    RemoveMenu(Container(), Position(), MF_BYPOSITION);
    Visible_ = 0;
  } else {
    return;
  }
  RedrawBar();
}

void TMenuItem::Command(int value) {
  Command_ = value;
  ++MenuShortCutVersion;
  UpdateEntry();
}

void TMenuItem::ShortCut(int value) {
  ShortCut_ = value;
  ++MenuShortCutVersion;
  UpdateEntry();
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

HMENU TMenuItem::Container() const {
  return List_ ? List_->Handle() : nullptr;
}

// With MenuIndex 3 and one hidden sibling before it, the native position is 2.
UINT TMenuItem::Position() const {
  return List_ ? List_->Position(MenuIndex_) : MenuIndex_;
}

// The description points into EntryText_, so it is valid only until the next Describe call or the
// item's end.
void TMenuItem::Describe(MENUITEMINFOA& info) {
  info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_TYPE | MIIM_DATA | (Handle() ? MIIM_SUBMENU : MIIM_ID);
  if (Caption_ == "-")
    info.fType = MFT_SEPARATOR;
  else
    info.fType = (OwnerDrawn_ ? MFT_OWNERDRAW : MFT_STRING) | (RadioCheck_ ? MFT_RADIOCHECK : 0);
  info.fState = (Enabled_ ? 0 : MFS_DISABLED) | (Checked_ ? MFS_CHECKED : 0);
  // With a sub-menu the mask omits MIIM_ID and this value is ignored; Find still matches Command_.
  info.wID = Handle() ? 0xFFFFFFFF : static_cast<UINT>(Command_);
  info.hSubMenu = Handle();
  info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  // The system only reads the text; an empty caption is an empty string entry, and the caption
  // itself stays empty.
  EntryText_ = Caption_;
  const std::string keys = Caption_ == "-" ? "" : ShortCutText(ShortCut_);
  if (!keys.empty()) EntryText_ += "\t" + keys;
  info.dwTypeData = const_cast<char*>(EntryText_.c_str());
  info.cch = static_cast<UINT>(EntryText_.size());
}

void TMenuItem::UpdateEntry() {
  // A hidden item has no entry, and its position would address the next shown sibling.
  if (!Visible_) return;
  MENUITEMINFOA info;
  Describe(info);
  SetMenuItemInfoA(Container(), Position(), TRUE, &info);
  RedrawBar();
}

void TMenuItem::RedrawBar() const {
  if (List_) List_->Redraw();
}

// Hidden children are flagged too and appear owner-drawn once inserted; separators stay so because
// Describe tests the caption first.
void TMenuItem::OwnerDrawChildren() {
  for (int i = 0; i < Count(); ++i) {
    TMenuItem* child = Item(i);
    child->OwnerDrawn_ = -1;
    child->UpdateEntry();
    child->OwnerDrawChildren();
  }
}

}  // namespace casement
