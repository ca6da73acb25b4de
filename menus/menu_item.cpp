#include "menus/menu_item.h"

namespace casement {

int MenuCommandCounter = 0;

TMenuItem::TMenuItem() : TMenuContainer(this, nullptr, 0) {}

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
  if (value && !Visible_) {
    MENUITEMINFOA info;
    Describe(info);
    Visible_ = InsertMenuItemA(Container(), Position(), TRUE, &info) ? -1 : 0;
  } else if (!value && Visible_) {
    RemoveMenu(Container(), Position(), MF_BYPOSITION);
    Visible_ = 0;
  } else {
    return;
  }
  RedrawBar();
}

void TMenuItem::Command(int value) {
  Command_ = value;
  UpdateEntry();
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

HMENU TMenuItem::Container() const {
  return List_ ? List_->Handle() : nullptr;
}

UINT TMenuItem::Position() const {
  return List_ ? List_->Position(MenuIndex_) : MenuIndex_;
}

void TMenuItem::Describe(MENUITEMINFOA& info) {
  info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_TYPE | MIIM_DATA | (Handle() ? MIIM_SUBMENU : MIIM_ID);
  if (Caption_ == "-")
    info.fType = MFT_SEPARATOR;
  else
    info.fType = (OwnerDrawn_ ? MFT_OWNERDRAW : MFT_STRING) | (RadioCheck_ ? MFT_RADIOCHECK : 0);
  info.fState = (Enabled_ ? 0 : MFS_DISABLED) | (Checked_ ? MFS_CHECKED : 0);
  info.wID = Handle() ? 0xFFFFFFFF : static_cast<UINT>(Command_);
  info.hSubMenu = Handle();
  info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  // The system only reads the text; an empty caption is an empty string entry, and the caption
  // itself stays empty.
  info.dwTypeData = const_cast<char*>(Caption_.c_str());
  info.cch = static_cast<UINT>(Caption_.size());
}

void TMenuItem::UpdateEntry() {
  if (!Visible_) return;
  MENUITEMINFOA info;
  Describe(info);
  SetMenuItemInfoA(Container(), Position(), TRUE, &info);
  RedrawBar();
}

void TMenuItem::RedrawBar() const {
  if (List_) List_->Redraw();
}

void TMenuItem::OwnerDrawChildren() {
  for (int i = 0; i < Count(); ++i) {
    TMenuItem* child = Item(i);
    child->OwnerDrawn_ = -1;
    child->UpdateEntry();
    child->OwnerDrawChildren();
  }
}

}  // namespace casement
