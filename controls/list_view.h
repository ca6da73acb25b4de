/// @class casement::TListView
/// TListView: the list-view control. A TControl whose window class "TListView" superclasses the
/// common-controls class "SysListView32" (a copy of it with the library's class window procedure,
/// one more pointer of window extra memory and CS_DBLCLKS). Messages the list view does not
/// consume go to the system list-view procedure, looked up once when the class is registered:
/// from WM_USER on its wide-character procedure is called directly, below that CallWindowProcA
/// with what GetClassInfoExA gave (a handle: the system procedure takes wide-character messages),
/// instead of CallWindowProcA for every message (TWindowClass::AncestorWideCode).
///
/// The list view keeps its columns, items and sub-items as records of its own (TListViewColumn,
/// TListViewItem) and mirrors every change of the lists into the control with its list-view
/// message (InsertSubItem also rewrites the cells to the right of the new one). Records added while
/// there is no window are sent to the control, in order and with their sub-items, when the window
/// is created. Record k of Columns is control column k, record k of Items is control row k,
/// sub-item k of an item is control sub-item k + 1 of its row.
///
/// Adding many records: every row inserted into a visible control with redraw on makes it
/// re-measure and repaint (milliseconds per row under Wine). Put the adds between BeginUpdate and
/// EndUpdate, which switch redraw off and on once.
///
/// Selection, focus and check marks are never mirrored: they are read from and written to the
/// control, so they are right after sorting, inserting and deleting. Sorting reorders the records
/// with the rows; every row carries a number of its own as its item data (LVIF_PARAM), by which
/// the control's sort is told the new order.
///
/// Virtual mode (OwnerData): the control asks for each cell it shows (OnData) and holds only a
/// count of rows (ItemCount). The item records are not used in that mode: the item and sub-item
/// operations are refused, Item is null and the events name the row by its index only (the item
/// argument null), so the memory does not grow with the count.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE     binds the object to its window, then passed on; a window made at run time
///                 then gets Font, the image lists that hold images and the extended styles
///   WM_DESTROY    passed on, so the control releases its own rows; then frees an object its
///                 window owns (run-time creation)
///   MSG_LINKED    WM_SETFONT with Font; LVM_SETIMAGELIST with those of LargeImages, SmallImages
///                 and StateImages that hold images; LVM_SETEXTENDEDLISTVIEWSTYLE; LVM_SETITEMCOUNT
///                 in virtual mode; the records made before the window; then passed on
///   WM_PAINT      gives an image list that has received images since (or was emptied), then
///                 passed on
///   WM_COMMAND    lParam 0: the PopupMenu item with that command raises its OnClick; otherwise
///                 reflected to the child window in lParam as MSG_COMMAND, then passed on when
///                 that child is the control's own label editor (LVM_GETEDITCONTROL)
///   WM_CONTEXTMENU  for the list view itself (a right click: the system procedure sends it on
///                 the button's release, at the cursor; the keys below: lParam -1) raises
///                 OnContextPopup, then, unless handled, shows PopupMenu at the point when it has
///                 items; passed on only when neither happened
///   WM_KEYDOWN    raises OnKeyDown; passed on unless the handler set the key to 0
///   WM_KEYUP of VK_APPS, WM_SYSKEYDOWN of Shift+F10: WM_CONTEXTMENU with lParam -1 to itself,
///                 not passed on (so the system adds no second one)
///   WM_SIZE       Realign of the children, then passed on
///   WM_SETCURSOR  over its own client area: SetCursor(Cursor), not passed on
///   MSG_NOTIFY    the control's notifications, reflected by the parent:
///                   LVN_ITEMCHANGED   OnChange, then OnSelectItem when LVIS_SELECTED changed,
///                                     then OnItemChecked when the state image changed
///                   NM_DBLCLK         OnDblClick
///                   LVN_ITEMACTIVATE  OnItemActivate (double click or Enter on a row)
///                   LVN_COLUMNCLICK   OnColumnClick, then SortBy when AutoSort is on
///                   LVN_ENDLABELEDITA OnEdited; the result accepts or refuses the new text
///                   LVN_GETDISPINFOA  OnData, for text and image
///                   LVN_ODFINDITEMA, LVN_ODFINDITEMW  OnDataFind; the result is the row
///                                     found or -1
///                 every other code, and each of these once handled, goes to the system procedure.
///                 Only the codes the list view acts on are reflected to it (ActsOnNotification):
///                 LVN_ENDLABELEDITA and the LVN_ODFINDITEM pair always, each other code above
///                 while a handler it raises is set (LVN_COLUMNCLICK also with AutoSort on). The
///                 parent answers 0 for the rest, as the system procedure does, so filling the
///                 list (LVN_INSERTITEM on every row) sends nothing back.
/// </pre>
/// The reflected MSG_COMMAND and MSG_OWNERDRAW go to the system procedure.
///
/// Events: OnChange, OnSelectItem, OnItemChecked, OnDblClick, OnItemActivate, OnColumnClick,
/// OnContextPopup, OnKeyDown, OnEdited, OnData, OnDataFind. Any handler may free the list view or
/// destroy its window; the library touches neither afterwards.
/// @ingroup controls
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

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
/// @addtogroup controls
/// @{

struct TWindowClass;

class TListView : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A list view without window: WS_EX_CLIENTEDGE; WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
  /// WS_TABSTOP | LVS_SHAREIMAGELISTS (the control never destroys the image lists it is given),
  /// icon view, 221 x 121, shown, enabled.
  TListView();
  /// Destroys the item records (with their sub-items) and the column records, then Cursor,
  /// PopupMenu, Font and the three image lists, then the control part destroys the window. A list
  /// view deleted by a handler of one of the control's notifications leaves its window hidden and
  /// unbound instead, and the window closes itself (a posted WM_CLOSE) once the system procedure
  /// has finished with that notification: the system list view goes on using its own state after
  /// the notification returns.
  ~TListView();

  /// The class name, "TListView".
  static std::string TypeName() { return "TListView"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The setters store the value and set or clear one style bit through Style; the getters return
  /// the last value written (0 at first, whatever the style says). True is -1 or 1; every other
  /// value counts as false.
  int OwnerDraw() const { return OwnerDraw_; }  // LVS_OWNERDRAWFIXED on while true
  void OwnerDraw(int value);
  /// 0 icons (LVS_ICON, LargeImages as LVSIL_NORMAL), 1 or -1 small icons (LVS_SMALLICON), 2 report
  /// (LVS_REPORT), 3 list (LVS_LIST); the last three with SmallImages as LVSIL_SMALL. Every other
  /// value acts as 0 and is stored as given. Writing sets the view bits through Style, then
  /// LVM_SETIMAGELIST with that image list.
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
  int MultiSelect() const { return MultiSelect_; }  // LVS_SINGLESEL off while true
  void MultiSelect(int value);
  /// LVS_OWNERDATA on while true: the virtual mode. The control takes the style only when it is
  /// created, so writing while the window exists is refused (nothing changes).
  int OwnerData() const { return OwnerData_; }
  void OwnerData(int value);

  /// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE with the one bit as mask, at once when the
  /// window exists, otherwise when it is made). The getters return the last value written (0 at
  /// first); true is -1 or 1.
  int RowSelect() const { return RowSelect_; }  // LVS_EX_FULLROWSELECT
  void RowSelect(int value);
  int GridLines() const { return GridLines_; }  // LVS_EX_GRIDLINES
  void GridLines(int value);
  int Checkboxes() const { return Checkboxes_; }  // LVS_EX_CHECKBOXES
  void Checkboxes(int value);
  int HotTrack() const { return HotTrack_; }  // LVS_EX_TRACKSELECT
  void HotTrack(int value);
  int HeaderDragDrop() const { return HeaderDragDrop_; }  // LVS_EX_HEADERDRAGDROP
  void HeaderDragDrop(int value);
  /// On a column click (after OnColumnClick): SortBy that column, ascending, or descending when it
  /// is the column sorted ascending last.
  int AutoSort() const { return AutoSort_; }
  void AutoSort(int value) { AutoSort_ = value; }
  /// The column of the last SortBy (-1: none, or CustomSort) and its direction (-1 ascending).
  int SortColumn() const { return SortColumn_; }
  /// The `ascending` value of the last SortBy (0 after CustomSort).
  int SortAscending() const { return SortAscending_; }

  /// With a window: the number of the control's columns (HDM_GETITEMCOUNT of LVM_GETHEADER) and
  /// rows (LVM_GETITEMCOUNT); without: the number of records (in virtual mode, the count
  /// written). Writing ColumnCount does nothing; writing ItemCount sets the number of rows of the
  /// virtual mode (LVM_SETITEMCOUNT when the window exists, otherwise when it is made; a negative
  /// count is refused) and does nothing otherwise. The list operations address the records: they
  /// never reach past the last record, whatever the control holds besides.
  int ColumnCount();
  void ColumnCount(int) {}
  /// The number of rows (see ColumnCount).
  int ItemCount();
  void ItemCount(int value);

  /// The column record at index; null outside the records.
  TListViewColumn* Column(int index) const { return Columns_.At(index); }
  /// The item record at index; null outside the records.
  TListViewItem* Item(int index) const { return Items_.At(index); }
  /// Puts record at index in place of the item there, which is handed back: it now belongs to the
  /// caller, and its ListView and its sub-items' become null. The record's ListView (and its
  /// sub-items') becomes this list view; the control is not told. Refused (null returned, nothing
  /// changed) for an index outside the records, a null record, and a record that stands in a list
  /// already, this one included.
  TListViewItem* Item(int index, TListViewItem* record);

  //@}
  // --- selection (read from and written to the control; without a window nothing is selected
  // and writing does nothing) ---
  /// @name Selection
  /// (read from and written to the control; without a window nothing is selected and writing does
  /// nothing)
  //@{

  /// The record of the first selected row (LVM_GETNEXTITEM from -1, LVNI_SELECTED), or null.
  /// Writing a record of this list view selects its row alone, focuses it and scrolls it into
  /// view (LVM_ENSUREVISIBLE); null, or a record of no row, clears the selection.
  TListViewItem* Selected();
  void Selected(TListViewItem* record);
  /// The first selected row, or -1. Writing selects that row alone as Selected does; -1 or a row
  /// outside the control clears the selection.
  int ItemIndex();
  void ItemIndex(int value);
  /// LVM_GETSELECTEDCOUNT.
  int SelCount();
  /// Whether the row is selected (LVM_GETITEMSTATE, LVIS_SELECTED): -1 or 0. Writing selects or
  /// deselects that row only (LVM_SETITEMSTATE); a row outside the control is refused.
  int Selected(int index);
  void Selected(int index, int value);
  /// The record of the focused row (LVNI_FOCUSED), or null. Writing focuses the record's row
  /// (LVIS_FOCUSED), leaving the selection as it is; null takes the focus from every row.
  TListViewItem* ItemFocused();
  void ItemFocused(TListViewItem* record);
  /// The check box of the row (the state image: 2 checked, 1 unchecked): -1 or 0. Writing sets
  /// the state image (LVM_SETITEMSTATE, LVIS_STATEIMAGEMASK); a row outside the control is
  /// refused. Meaningful with Checkboxes on.
  int Checked(int index);
  void Checked(int index, int value);

  TImageList SmallImages;  // the control's LVSIL_SMALL
  TImageList LargeImages;  // the control's LVSIL_NORMAL
  TImageList StateImages;  // the control's LVSIL_STATE
  /// "Tahoma", 8 points.
  TFont Font;
  /// Its Window follows the list view's window; commands arrive here.
  TPopupMenu PopupMenu;
  /// Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;

  //@}
  // --- list operations ----------------------------------------------------------------------
  /// @name List operations
  ///
  /// Each operation changes the records first, then, when the window exists, sends its one
  /// message (SendMessageA) and returns that message's result; without a window it returns 0.
  /// A refused index changes nothing, sends nothing and returns 0.
  //@{

  /// A column at the end: LVM_INSERTCOLUMNA (LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM,
  /// left-aligned, cx = width); the result is the new column's index or -1.
  int AddColumn(const std::string& caption, int width, int tag);
  /// A column before the column at index (0 .. ColumnCount - 1; appending is AddColumn's).
  int InsertColumn(int index, const std::string& caption, int width, int tag);
  /// LVM_DELETECOLUMN.
  int DeleteColumn(int index);
  /// An item at the end: LVM_INSERTITEMA (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE, image,
  /// state and item data 0); the result is the new row's index or -1.
  int AddItem(const std::string& caption);
  /// An item before the item at index (0 .. ItemCount - 1; appending is AddItem's).
  int InsertItem(int index, const std::string& caption);
  /// LVM_DELETEITEM.
  int DeleteItem(int index);
  /// A sub-item at the end of the item's: LVM_SETITEMA of the cell (row itemIndex, column = the
  /// new number of sub-items).
  int AddSubItem(int itemIndex, const std::string& caption);
  /// A sub-item before the item's sub-item subIndex. LVM_SETITEMA of the new cell, then of every
  /// cell to its right, so the control shows what the records hold; the result is the first's.
  int InsertSubItem(int itemIndex, int subIndex, const std::string& caption);
  /// Destroys every item record; LVM_DELETEALLITEMS.
  int ClearItems();
  /// Destroys every item and column record; LVM_DELETEALLITEMS, then LVM_DELETECOLUMN of column 0
  /// until the control has none (columns it holds besides the records included). Returns 0.
  int Clear();
  /// Position of record among the items (up to ItemCount), or -1.
  int IndexOfItem(const TListViewItem* record);

  /// LVM_SETITEMSTATE of every row (-1) with LVIS_SELECTED set (refused by the control without
  /// MultiSelect) or cleared.
  void SelectAll();
  /// The same with LVIS_SELECTED cleared on every row.
  void ClearSelection();

  /// Sorts the rows and the records alike by the text of a column (0 the caption, k the caption of
  /// sub-item k - 1, empty where a row has none), compared with lstrcmpiA, ascending when
  /// ascending is true. The sort is stable: rows with equal texts keep their order. The header of
  /// that column shows the sort arrow (HDF_SORTUP or HDF_SORTDOWN), the others none. Selection,
  /// focus and check marks stay with their rows. Refused (false) for a column outside 0 ..
  /// ColumnCount - 1 when there are columns, in virtual mode, and when the control refuses;
  /// otherwise true. The rows are put in order with one LVM_SORTITEMS.
  int SortBy(int column, int ascending);
  /// The same with the application's order: compare(sender, a, b) < 0 when a comes before b. The
  /// sort is stable; the header's sort arrows are taken away. When compare frees the list view,
  /// it is not called again and the sort ends there.
  using TItemCompare = int (*)(TListView* sender, const TListViewItem* a, const TListViewItem* b);
  /// Sorts with compare as described above. False for a null compare, in virtual mode, when compare
  /// freed the list view or changed its items, and when the control refuses; otherwise true.
  int CustomSort(TItemCompare compare);

  /// Redraw off (WM_SETREDRAW FALSE) at the outermost BeginUpdate, on again with a repaint at the
  /// matching EndUpdate. Calls nest; an EndUpdate without BeginUpdate does nothing. A window
  /// created in between starts with redraw off.
  void BeginUpdate();
  /// Ends the BeginUpdate with it; the outermost one turns redraw on again and repaints.
  void EndUpdate();
  /// How many BeginUpdate calls wait for their EndUpdate.
  int UpdateCount() const { return UpdateCount_; }

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// InitCommonControlsEx(ICC_LISTVIEW_CLASSES), InitCommonControls when that fails, then
  /// registers "TListView" unless the module has it. A missing "SysListView32" fails silently; a
  /// failing RegisterClassExA shows "Can not register class." with the system's reason.
  static void RegisterWindowClass();
  /// The window procedure of the "TListView" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TListView* listView, TMessage& message);
  /// CallWindowProcA of the system list-view procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  ///
  /// item is the record of the row the notification names (null in virtual mode, and for a
  /// notification about every row, index -1); index is that row.
  //@{

  /// LVN_ITEMCHANGED: changed holds the LVIF_ bits of what changed.
  void (*OnChange)(TListView* sender, TListViewItem* item, int index, UINT changed) = nullptr;
  /// LVN_ITEMCHANGED with LVIS_SELECTED changed: selected is -1 or 0.
  void (*OnSelectItem)(TListView* sender, TListViewItem* item, int selected) = nullptr;
  /// LVN_ITEMCHANGED with the state image (check box) changed; Checked tells the new state.
  void (*OnItemChecked)(TListView* sender, TListViewItem* item, int index) = nullptr;
  /// NM_DBLCLK.
  void (*OnDblClick)(TListView* sender) = nullptr;
  /// LVN_ITEMACTIVATE: a double click or Enter on a row; index is the focused row.
  void (*OnItemActivate)(TListView* sender, TListViewItem* item, int index) = nullptr;
  /// LVN_COLUMNCLICK.
  void (*OnColumnClick)(TListView* sender, int column) = nullptr;
  /// WM_CONTEXTMENU: x, y in client coordinates, where PopupMenu will be shown: the cursor's
  /// point for a click, the focused row's lower left corner for the key (the client area's
  /// origin without a focused row). Setting *handled to true keeps the menu from showing.
  void (*OnContextPopup)(TListView* sender, int x, int y, int* handled) = nullptr;
  /// WM_KEYDOWN: the virtual key; setting *key to 0 keeps the key from the control. shift holds
  /// MK_SHIFT and MK_CONTROL as the keyboard state has them.
  void (*OnKeyDown)(TListView* sender, WORD* key, int shift) = nullptr;
  /// LVN_ENDLABELEDITA of an edit that was not cancelled: *text is the edited text, *accept true.
  /// The handler may change either. When accepted, the record's Caption takes *text and so does
  /// the control; otherwise both keep the old text.
  void (*OnEdited)(TListView* sender, TListViewItem* item, std::string* text,
                   int* accept) = nullptr;
  /// LVN_GETDISPINFOA: the control asks for the cell (index, column) it is about to show. *text
  /// starts empty and is copied into the control's buffer (cut to its size); *image starts as
  /// the row's image and is given when the control asks for it (LVIF_IMAGE).
  void (*OnData)(TListView* sender, int index, int column, std::string* text, int* image) = nullptr;
  /// LVN_ODFINDITEMA in virtual mode (type-ahead): the row whose caption starts with text,
  /// searching from start and wrapping round; *index starts -1 (none).
  void (*OnDataFind)(TListView* sender, const std::string& text, int start, int* index) = nullptr;

  //@}
 private:
  friend class TListViewItem;
  friend class TListViewColumn;
  friend struct TWindowClass;

  /// The attach step, once the list view has its window: PopupMenu's Window, Font's ParentWindow
  /// (the font is sent at once) and the ParentWindow of LargeImages, SmallImages and StateImages
  /// become the list view's window. During run-time creation the window has not seen the system's
  /// WM_CREATE yet, and Wine's list view ignores WM_SETFONT and LVM_SETIMAGELIST until then: the
  /// WM_CREATE handler gives the font and the image lists instead.
  void AttachWindow();
  /// The list view's window becomes the ParentWindow of LargeImages, SmallImages and StateImages,
  /// in this order; the window is redrawn once, by the last.
  void AttachImageLists();
  void HandleCreate(TMessage& message);
  void HandleLinked(TMessage& message);
  void HandleCommand(TMessage& message);
  void HandleContextMenu(TMessage& message);
  void HandleKeyDown(TMessage& message);
  void HandleNotify(TMessage& message);
  /// Whether the notification code, reflected as MSG_NOTIFY, does anything here beyond the system
  /// procedure (which answers 0): see the list at the top.
  bool ActsOnNotification(UINT code) const;
  void Notify(TMessage& message, UINT code);
  void ItemChanged(TMessage& message);
  void EndLabelEdit(TMessage& message);
  void GetDispInfo(TMessage& message);
  void FindItem(TMessage& message, bool wide);
  void ColumnClick(TMessage& message);
  /// LVM_SETIMAGELIST with each of the three image lists that holds images and differs from what
  /// the control was given last (an emptied one is taken back).
  void GiveImages();
  void GiveImage(WPARAM kind, const TImageList& images, HIMAGELIST* given);
  /// What the window gets once the system procedure has created the control.
  void GiveControlState();
  void SetExtendedSwitch(int* member, int value, DWORD bit);
  /// Selects the row alone, focuses it and scrolls it into view; -1 clears the selection.
  void SelectOnly(int index);
  LRESULT SetState(int index, UINT state, UINT mask) const;
  /// Reorders the records with less, then the rows to match; the header's arrows follow column.
  template <class Less>
  int SortRows(Less less, int column, int ascending);
  void ShowSortArrows();
  /// The text SortBy compares: the caption for column 0, sub-item column - 1's otherwise.
  static const std::string& ColumnText(const TListViewItem* item, int column);
  /// The row of a live record of this list view, or -1.
  int RowOf(const TListViewItem* record);
  /// A row number for a new record's item data.
  void NumberRow(TListViewItem* item);
  /// Sends the records made before the window existed.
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
  int MultiSelect_ = 0;
  int OwnerData_ = 0;
  int RowSelect_ = 0;
  int GridLines_ = 0;
  int Checkboxes_ = 0;
  int HotTrack_ = 0;
  int HeaderDragDrop_ = 0;
  DWORD ExtendedStyle_ = 0;
  int AutoSort_ = 0;
  int SortColumn_ = -1;
  int SortAscending_ = 0;
  int VirtualCount_ = 0;
  int ColumnCount_ = 0;
  detail::TRecordList<TListViewColumn> Columns_;
  int ItemCount_ = 0;
  detail::TRecordList<TListViewItem> Items_;
  int UpdateCount_ = 0;
  /// The image lists the control holds from this object (null: none given).
  HIMAGELIST GivenLarge_ = nullptr;
  HIMAGELIST GivenSmall_ = nullptr;
  HIMAGELIST GivenState_ = nullptr;
  /// Row numbers: each item record carries one as its row's item data; RowRank_[number] is the
  /// record's position during a sort. Numbers of deleted records are used again.
  std::vector<int> RowRank_;
  std::vector<LPARAM> FreeRows_;
  /// The text OnData fills, kept so that showing a page allocates nothing once it has grown.
  std::string DataText_;
  /// Run-time creation links the object before the system procedure's WM_CREATE, which ignores a
  /// font or image list given earlier: they are given right after it.
  bool GiveAfterCreate_ = false;
};

/// @}
}  // namespace casement
