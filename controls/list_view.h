// TListView: the list-view control. A TControl whose window class "TListView" superclasses the
// common-controls class "SysListView32" (a copy of it with the library's class window procedure,
// one more pointer of window extra memory and CS_DBLCLKS). Messages the list view does not
// consume go to the system list-view procedure, looked up once when the class is registered.
//
// The list view keeps its columns, items and sub-items as records of its own (TListViewColumn,
// TListViewItem) and mirrors every change of the lists into the control with its list-view
// message (InsertSubItem also rewrites the cells to the right of the new one). Records added while
// there is no window are sent to the control, in order and with their sub-items, when the window is
// created. Record k of Columns is control column k, record k of Items is control row k, sub-item k
// of an item is control sub-item k + 1 of its row.
//
// Adding many records: every row inserted into a visible control with redraw on makes it
// re-measure and repaint (milliseconds per row under Wine). Put the adds between BeginUpdate and
// EndUpdate, which switch redraw off and on once.
//
// Messages the handler acts on:
//   WM_CREATE     binds the object to its window, then passed on; a window made at run time
//                 then gets Font and the three image lists from the object
//   WM_DESTROY    passed on, so the control releases its own rows; then frees an object its
//                 window owns (run-time creation)
//   MSG_LINKED    WM_SETFONT with Font; LVM_SETIMAGELIST with LargeImages, SmallImages and
//                 StateImages; the records made before the window; then passed on
//   WM_COMMAND    lParam 0: the PopupMenu item with that command raises its OnClick; otherwise
//                 reflected to the child window in lParam as MSG_COMMAND, then passed on when
//                 that child is the control's own label editor (LVM_GETEDITCONTROL)
//   WM_SIZE       Realign of the children, then passed on
//   WM_SETCURSOR  over its own client area: SetCursor(Cursor), not passed on
// The notifications that the parent reflects (MSG_NOTIFY, MSG_COMMAND, MSG_OWNERDRAW) go to the
// system procedure. The list view raises no events of its own.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "controls/list_view_column.h"
#include "controls/list_view_item.h"
#include "controls/record_list.h"
#include "core/control.h"
#include "core/message.h"
#include "core/linking.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/image_list.h"
#include "menus/popup_menu.h"

namespace casement {

struct TWindowClass;

class TListView : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------

  // A list view without window: WS_EX_CLIENTEDGE; WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
  // WS_TABSTOP | LVS_SHAREIMAGELISTS (the control never destroys the image lists it is given),
  // icon view, 221 x 121, shown, enabled.
  TListView();
  // Destroys the item records (with their sub-items) and the column records, then Cursor,
  // PopupMenu, Font and the three image lists, then the control part destroys the window.
  ~TListView() = default;

  static std::string TypeName() { return "TListView"; }

  // --- properties ---------------------------------------------------------------------------

  // The setters store the value and set or clear one style bit through Style; the getters return
  // the last value written (0 at first, whatever the style says). True is -1 or 1; every other
  // value counts as false.
  int OwnerDraw() const { return OwnerDraw_; }  // LVS_OWNERDRAWFIXED on while true
  void OwnerDraw(int value);
  // 0 icons (LVS_ICON, LargeImages as LVSIL_NORMAL), 1 or -1 small icons (LVS_SMALLICON), 2 report
  // (LVS_REPORT), 3 list (LVS_LIST); the last three with SmallImages as LVSIL_SMALL. Every other
  // value acts as 0 and is stored as given. Writing sets the view bits through Style, then
  // LVM_SETIMAGELIST with that image list.
  int ViewStyle() const { return ViewStyle_; }
  void ViewStyle(int value);
  int LabelWrap() const { return LabelWrap_; }  // LVS_NOLABELWRAP off while true
  void LabelWrap(int value);
  int ReadOnly() const { return ReadOnly_; }  // LVS_EDITLABELS off while true
  void ReadOnly(int value);
  int AutoArrange() const { return AutoArrange_; }  // LVS_AUTOARRANGE on while true
  void AutoArrange(int value);
  int ShowColumnHeaders() const { return ShowColumnHeaders_; }  // LVS_NOCOLUMNHEADER off
  void ShowColumnHeaders(int value);

  // With a window: the number of the control's columns (HDM_GETITEMCOUNT of LVM_GETHEADER) and
  // rows (LVM_GETITEMCOUNT); without: the number of records. Writing does nothing. The list
  // operations address the records: they never reach past the last record, whatever the control
  // holds besides.
  int ColumnCount();
  void ColumnCount(int) {}
  int ItemCount();
  void ItemCount(int) {}

  // The column record at index; null outside the records.
  TListViewColumn* Column(int index) const { return Columns_.At(index); }
  // The item record at index; null outside the records.
  TListViewItem* Item(int index) const { return Items_.At(index); }
  // Puts record at index in place of the item there, which is handed back: it now belongs to the
  // caller, and its ListView and its sub-items' become null. The record's ListView (and its
  // sub-items') becomes this list view; the control is not told. Refused (null returned, nothing
  // changed) for an index outside the records, a null record, and a record that stands in a list
  // already, this one included.
  TListViewItem* Item(int index, TListViewItem* record);

  TImageList SmallImages;  // the control's LVSIL_SMALL
  TImageList LargeImages;  // the control's LVSIL_NORMAL
  TImageList StateImages;  // the control's LVSIL_STATE
  // "Tahoma", 8 points.
  TFont Font;
  // Its Window follows the list view's window; commands arrive here.
  TPopupMenu PopupMenu;
  // Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;

  // --- list operations ----------------------------------------------------------------------
  //
  // Each operation changes the records first, then, when the window exists, sends its one
  // message (SendMessageA) and returns that message's result; without a window it returns 0.
  // A refused index changes nothing, sends nothing and returns 0.

  // A column at the end: LVM_INSERTCOLUMNA (LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM,
  // left-aligned, cx = width); the result is the new column's index or -1.
  int AddColumn(const std::string& caption, int width, int tag);
  // A column before the column at index (0 .. ColumnCount - 1; appending is AddColumn's).
  int InsertColumn(int index, const std::string& caption, int width, int tag);
  // LVM_DELETECOLUMN.
  int DeleteColumn(int index);
  // An item at the end: LVM_INSERTITEMA (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE, image,
  // state and item data 0); the result is the new row's index or -1.
  int AddItem(const std::string& caption);
  // An item before the item at index (0 .. ItemCount - 1; appending is AddItem's).
  int InsertItem(int index, const std::string& caption);
  // LVM_DELETEITEM.
  int DeleteItem(int index);
  // A sub-item at the end of the item's: LVM_SETITEMA of the cell (row itemIndex, column = the
  // new number of sub-items).
  int AddSubItem(int itemIndex, const std::string& caption);
  // A sub-item before the item's sub-item subIndex. LVM_SETITEMA of the new cell, then of every
  // cell to its right, so the control shows what the records hold; the result is the first's.
  int InsertSubItem(int itemIndex, int subIndex, const std::string& caption);
  // Destroys every item record; LVM_DELETEALLITEMS.
  int ClearItems();
  // Destroys every item and column record; LVM_DELETEALLITEMS, then LVM_DELETECOLUMN of column 0
  // until the control has none (columns it holds besides the records included). Returns 0.
  int Clear();
  // Position of record among the items (up to ItemCount), or -1.
  int IndexOfItem(const TListViewItem* record);

  // Redraw off (WM_SETREDRAW FALSE) at the outermost BeginUpdate, on again with a repaint at the
  // matching EndUpdate. Calls nest; an EndUpdate without BeginUpdate does nothing. A window
  // created in between starts with redraw off.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return UpdateCount_; }

  // --- window class -------------------------------------------------------------------------

  // InitCommonControlsEx(ICC_LISTVIEW_CLASSES), InitCommonControls when that fails, then
  // registers "TListView" unless the module has it. A missing "SysListView32" fails silently; a
  // failing RegisterClassExA shows "Can not register class." with the system's reason.
  static void RegisterWindowClass();
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void HandleMessage(TListView* listView, TMessage& message);
  // CallWindowProcA of the system list-view procedure.
  static void DefaultHandler(TMessage& message);
  static TWindowClass WindowClass;  // core/window_class.h

 private:
  friend class TListViewItem;
  friend struct TWindowClass;

  // The attach step, once the list view has its window: PopupMenu's Window, Font's ParentWindow
  // (the font is sent at once) and the ParentWindow of LargeImages, SmallImages and StateImages
  // become the list view's window. During run-time creation the window has not seen the system's
  // WM_CREATE yet, and Wine's list view ignores WM_SETFONT and LVM_SETIMAGELIST until then: the
  // WM_CREATE handler gives the font and the image lists instead.
  void AttachWindow();
  void HandleCreate(TMessage& message);
  void HandleLinked(TMessage& message);
  void HandleCommand(TMessage& message);
  // LVM_SETIMAGELIST with the three image lists.
  void GiveImages();
  // Sends the records made before the window existed.
  void SendRecords();
  void SetSwitch(int* member, int value, DWORD bit, int setWhenTrue);
  LRESULT Send(UINT message, WPARAM wParam, const void* data) const;
  LRESULT SendColumn(int index) const;
  LRESULT SendItem(int index) const;
  LRESULT SendCell(int itemIndex, int subIndex) const;
  LRESULT SendImage(int itemIndex, int column, int image) const;
  int InsertItemAt(int index, const std::string& caption);
  int InsertSubItemAt(int itemIndex, int subIndex, const std::string& caption);

  int OwnerDraw_ = 0;
  int ViewStyle_ = 0;
  int LabelWrap_ = 0;
  int ReadOnly_ = 0;
  int AutoArrange_ = 0;
  int ShowColumnHeaders_ = 0;
  int ColumnCount_ = 0;
  detail::TRecordList<TListViewColumn> Columns_;
  int ItemCount_ = 0;
  detail::TRecordList<TListViewItem> Items_;
  int UpdateCount_ = 0;
  // Run-time creation links the object before the system procedure's WM_CREATE, which ignores a
  // font or image list given earlier: they are given right after it.
  bool GiveAfterCreate_ = false;
};

}  // namespace casement
