// Bookmarks: a small bookmarks manager written with Casement.
//
// The main form, made by code, shows the bookmarks in a report-view list view (Title, URL,
// Added), sorted by a click on a column header (again for the other direction), whole rows
// selected, with a popup menu (Edit..., Delete) on a right click or the context-menu key. The
// menu bar opens and saves the bookmarks (File), adds, edits and deletes them (Edit) and switches
// the view (View); Ctrl+O, Ctrl+S, Ins, F2 and Del are shortcuts of its entries. "Add bookmark"
// is a modal form with two labelled edits and OK / Cancel that works from the keyboard alone:
// Tab between the fields, Alt+T and Alt+U to a field, Enter for OK, Esc for Cancel. A status bar
// shows the count, the file and the time of day (a timer). Unsaved changes are never lost without
// a question (MessageDlg: Yes saves, No drops them, Cancel keeps the program as it was), and the
// file dialogs choose the file. A bookmarks file is a text file of tab-separated lines (title,
// URL, when it was added), read and written through TStringList.
//
// Raw Win32 lines: none. Everything goes through the library; the Win32 names used are the
// constants its operations take (VK_ keys for shortcuts, MB_ and ID answers of MessageDlg, OFN_
// options of the file dialogs, SW_SHOWNORMAL for Visible). The time of day comes from the C++
// standard library.
//
// The objects belong to the program (they live in `Bookmarks`, on main's stack); the event slots
// are plain functions, which reach them through `app`.
#include <cstddef>
#include <ctime>
#include <string>

#include "casement.h"

using namespace casement;

namespace {

struct Bookmarks {
  TForm form;
  TListView list;
  TStatusBar status;
  TTimer clock{nullptr, 1, 1000, 1};
  TMenuItem fileMenu, openItem, saveItem, saveAsItem, fileSeparator, exitItem;
  TMenuItem editMenu, addItem, editItem, deleteItem;
  TMenuItem viewMenu, reportItem, listItem, smallIconsItem;
  TMenuItem popupEdit, popupDelete;
  // "Add bookmark" (also "Edit bookmark"): kept hidden between two showings.
  TForm dialog;
  TLabel titleLabel, urlLabel;
  TEdit title, url;
  TButton ok, cancel;
  TOpenDialog openDialog;
  TSaveDialog saveDialog;
  std::string fileName;  // empty until the bookmarks were saved or opened
  bool modified = false;
};
Bookmarks* app = nullptr;

enum Column { kTitle, kUrl, kAdded };
enum Panel { kCountPanel, kFilePanel, kClockPanel };
const char kCaption[] = "Bookmarks";

std::string Now(const char* format) {
  std::time_t now = std::time(nullptr);
  char text[32] = {};
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, format, local);
  return text;
}

// A field of a tab-separated line holds no tab.
std::string WithoutTabs(std::string text) {
  for (char& c : text)
    if (c == '\t') c = ' ';
  return text;
}

// --- the status bar ------------------------------------------------------------------------

void ShowState() {
  Bookmarks& a = *app;
  int count = a.list.ItemCount();
  a.status.PanelText(kCountPanel,
                     std::to_string(count) + (count == 1 ? " bookmark" : " bookmarks"));
  std::string file = a.fileName.empty() ? "(untitled)" : a.fileName;
  a.status.PanelText(kFilePanel, file + (a.modified ? " (modified)" : ""));
}

void Changed() {
  app->modified = true;
  ShowState();
}

void Tick(TTimer*) {
  app->status.PanelText(kClockPanel, Now("%H:%M:%S"));
}

// Edit and Delete need a selected bookmark.
void UpdateCommands() {
  int selected = app->list.SelCount() > 0 ? 1 : 0;
  for (TMenuItem* item : {&app->editItem, &app->deleteItem, &app->popupEdit, &app->popupDelete})
    item->Enabled(selected);
}

void SelectionChanged(TListView*, TListViewItem*, int) {
  UpdateCommands();
}

// --- the rows ------------------------------------------------------------------------------

struct Bookmark {
  std::string title, url, added;
};

Bookmark RowOf(int index) {
  TListViewItem* item = app->list.Item(index);
  auto cell = [item](int sub) {
    TListViewItem* s = item->SubItem(sub);
    return s ? s->Caption() : std::string();
  };
  return {item->Caption(), cell(0), cell(1)};
}

// The row at index (at the end for ItemCount), its record returned.
TListViewItem* PutRow(int index, const Bookmark& b) {
  TListView& list = app->list;
  if (index < list.ItemCount())
    list.InsertItem(index, b.title);
  else
    index = list.AddItem(b.title) >= 0 ? list.ItemCount() - 1 : -1;
  if (index < 0) return nullptr;
  list.AddSubItem(index, b.url);
  list.AddSubItem(index, b.added);
  return list.Item(index);
}

// A new or changed row keeps the order the user chose by a header click.
void KeepOrderAndSelect(TListViewItem* record) {
  TListView& list = app->list;
  if (list.SortColumn() >= 0) list.SortBy(list.SortColumn(), list.SortAscending());
  list.Selected(record);
}

// --- the "Add bookmark" form ---------------------------------------------------------------

// Shows the form with the fields filled from b; true (and b changed) when OK was chosen with a
// title or a URL.
bool AskBookmark(const std::string& caption, Bookmark& b) {
  Bookmarks& a = *app;
  a.dialog.Text(caption);
  a.title.Text(b.title);
  a.url.Text(b.url);
  a.dialog.ModalResult(0);  // closed by its close box: no choice
  if (a.dialog.ShowModal() != 1) return false;
  std::string title = WithoutTabs(a.title.Text()), url = WithoutTabs(a.url.Text());
  if (title.empty() && url.empty()) return false;
  b.title = title.empty() ? url : title;
  b.url = url;
  return true;
}

void Add(TMenuItem*) {
  Bookmark b;
  if (!AskBookmark("Add bookmark", b)) return;
  b.added = Now("%Y-%m-%d %H:%M:%S");
  KeepOrderAndSelect(PutRow(app->list.ItemCount(), b));
  Changed();
}

void EditSelected(TMenuItem*) {
  TListView& list = app->list;
  int index = list.ItemIndex();
  if (index < 0) return;
  Bookmark b = RowOf(index);
  if (!AskBookmark("Edit bookmark", b)) return;
  // A record's caption is the library's model only: the row is put in again with the new texts.
  list.DeleteItem(index);
  KeepOrderAndSelect(PutRow(index, b));
  Changed();
}

void Activated(TListView*, TListViewItem*, int) {
  EditSelected(nullptr);
}

void DeleteSelected(TMenuItem*) {
  TListView& list = app->list;
  int index = list.ItemIndex();
  if (index < 0) return;
  list.DeleteItem(index);
  // The next row (or the new last one) takes the selection, so Del can go on deleting.
  if (list.ItemCount() > 0) list.ItemIndex(index < list.ItemCount() ? index : index - 1);
  UpdateCommands();
  Changed();
}

// --- files ---------------------------------------------------------------------------------

bool SaveTo(const std::string& fileName) {
  TListView& list = app->list;
  TStringList lines;
  for (int i = 0; i < list.ItemCount(); ++i) {
    Bookmark b = RowOf(i);
    lines.Add(b.title + '\t' + b.url + '\t' + b.added);
  }
  if (lines.SaveToFile(fileName) != TStringList::SaveOk) {
    MessageDlg("Could not save " + fileName + ".", kCaption, MB_OK, MB_ICONERROR);
    return false;
  }
  app->fileName = fileName;
  app->modified = false;
  ShowState();
  return true;
}

bool SaveAs() {
  TSaveDialog& d = app->saveDialog;
  d.FileName(app->fileName);
  return d.Execute(&app->form) && SaveTo(d.FileName());
}

// Save, through "Save as" while the bookmarks have no file yet. False when nothing was saved.
bool Save() {
  return app->fileName.empty() ? SaveAs() : SaveTo(app->fileName);
}

void SaveCommand(TMenuItem*) {
  Save();
}

void SaveAsCommand(TMenuItem*) {
  SaveAs();
}

// Asks before unsaved changes go; true when they may (saved, or the user said No).
bool MayDiscard() {
  if (!app->modified) return true;
  switch (
      MessageDlg("Save the changes to the bookmarks?", kCaption, MB_YESNOCANCEL, MB_ICONQUESTION)) {
    case IDYES:
      return Save();
    case IDNO:
      return true;
    default:
      return false;
  }
}

void Load(const std::string& fileName) {
  TStringList lines;
  lines.LoadFromFile(fileName);
  TListView& list = app->list;
  list.BeginUpdate();
  list.ClearItems();
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line = lines.Strings(i);
    Bookmark b;
    std::string* fields[] = {&b.title, &b.url, &b.added};
    std::size_t start = 0;
    for (std::string* field : fields) {
      std::size_t tab = line.find('\t', start);
      *field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    PutRow(list.ItemCount(), b);
  }
  list.EndUpdate();
  app->fileName = fileName;
  app->modified = false;
  UpdateCommands();
  ShowState();
}

void Open(TMenuItem*) {
  if (!MayDiscard()) return;
  if (app->openDialog.Execute(&app->form)) Load(app->openDialog.FileName());
}

void Exit(TMenuItem*) {
  app->form.Close();
}

// Closing the form (File > Exit, its close box, Alt+F4) asks first.
void Closing(TForm*, int* action) {
  if (!MayDiscard()) *action = 0;
}

void KeepHidden(TForm*, int* action) {
  *action = 3;
}

// --- the view ------------------------------------------------------------------------------

void ShowView(TMenuItem* item) {
  Bookmarks& a = *app;
  a.list.ViewStyle(item == &a.reportItem ? 2 : item == &a.listItem ? 3 : 1);
  item->RadioItem(1);
}

// --- building the windows --------------------------------------------------------------------

void AddEntry(TMenuContainer& menu, TMenuItem& item, const char* caption, int shortCut,
              void (*onClick)(TMenuItem*)) {
  item.Caption(caption);
  item.ShortCut(shortCut);
  item.OnClick = onClick;
  menu.Add(&item);
}

void BuildMenus() {
  Bookmarks& a = *app;
  a.fileMenu.Caption("&File");
  AddEntry(a.fileMenu, a.openItem, "&Open...", ShortCut('O', scCtrl), Open);
  AddEntry(a.fileMenu, a.saveItem, "&Save", ShortCut('S', scCtrl), SaveCommand);
  AddEntry(a.fileMenu, a.saveAsItem, "Save &as...", 0, SaveAsCommand);
  AddEntry(a.fileMenu, a.fileSeparator, "-", 0, nullptr);
  AddEntry(a.fileMenu, a.exitItem, "E&xit", 0, Exit);
  a.editMenu.Caption("&Edit");
  AddEntry(a.editMenu, a.addItem, "&Add...", ShortCut(VK_INSERT, 0), Add);
  AddEntry(a.editMenu, a.editItem, "&Edit...", ShortCut(VK_F2, 0), EditSelected);
  AddEntry(a.editMenu, a.deleteItem, "&Delete", ShortCut(VK_DELETE, 0), DeleteSelected);
  a.viewMenu.Caption("&View");
  AddEntry(a.viewMenu, a.reportItem, "&Report", 0, ShowView);
  AddEntry(a.viewMenu, a.listItem, "&List", 0, ShowView);
  AddEntry(a.viewMenu, a.smallIconsItem, "&Small icons", 0, ShowView);
  a.reportItem.RadioItem(1);
  a.form.Menu.Add(&a.fileMenu);
  a.form.Menu.Add(&a.editMenu);
  a.form.Menu.Add(&a.viewMenu);

  // The list's popup menu has entries of its own; their commands reach these handlers.
  AddEntry(a.list.PopupMenu, a.popupEdit, "&Edit...", 0, EditSelected);
  AddEntry(a.list.PopupMenu, a.popupDelete, "&Delete", 0, DeleteSelected);
}

void Place(TControl& control, int left, int top, int width, int height, TControl& parent) {
  control.Left(left);
  control.Top(top);
  control.Width(width);
  control.Height(height);
  control.Parent(&parent);
}

void BuildDialog() {
  Bookmarks& a = *app;
  a.dialog.Text("Add bookmark");
  a.dialog.BorderStyle(2);  // dialog frame
  a.dialog.Width(380);
  a.dialog.Height(150);
  a.dialog.Parent(nullptr);
  a.dialog.Position(1);
  a.dialog.OnClose = KeepHidden;  // shown again for the next bookmark
  // Tab order is the order the controls are placed in; labels are no tab stops, so the focus
  // goes title, URL, OK, Cancel. Alt+T and Alt+U reach a field through its label.
  a.titleLabel.Text("&Title:");
  Place(a.titleLabel, 12, 15, 50, 18, a.dialog);
  Place(a.title, 70, 12, 290, 22, a.dialog);
  a.titleLabel.FocusControl(&a.title);
  a.urlLabel.Text("&URL:");
  Place(a.urlLabel, 12, 45, 50, 18, a.dialog);
  Place(a.url, 70, 42, 290, 22, a.dialog);
  a.urlLabel.FocusControl(&a.url);
  a.ok.Text("OK");
  a.ok.Default(1);  // Enter
  a.ok.ModalResult(1);
  Place(a.ok, 190, 80, 80, 26, a.dialog);
  a.cancel.Text("Cancel");
  a.cancel.Cancel(1);  // Esc
  a.cancel.ModalResult(2);
  Place(a.cancel, 280, 80, 80, 26, a.dialog);
  a.dialog.ActiveControl(&a.title);  // every showing starts in the title
}

void BuildFileDialogs() {
  Bookmarks& a = *app;
  TOpenDialog* dialogs[] = {&a.openDialog, &a.saveDialog};
  for (TOpenDialog* d : dialogs) {
    d->Filter("Bookmarks (*.txt)|*.txt|All files|*.*");
    d->DefaultExt("txt");
  }
  a.openDialog.Title("Open bookmarks");
  a.openDialog.Options(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  a.saveDialog.Title("Save bookmarks as");
  a.saveDialog.Options(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR);
}

void BuildForm() {
  Bookmarks& a = *app;
  a.form.Text(kCaption);
  a.form.Width(640);
  a.form.Height(420);
  a.form.Parent(nullptr);  // a top-level window
  a.form.Position(1);
  a.form.MainForm(1);  // closing it ends Application.Run
  a.form.OnClose = Closing;

  // Docked at the bottom; the list fills the client area above it.
  a.status.AddPanel("", 110);
  a.status.AddPanel("", 400);
  a.status.AddPanel(Now("%H:%M:%S"), -1);
  a.status.Parent(&a.form);

  a.list.Align(5);  // client
  a.list.ViewStyle(2);
  a.list.RowSelect(1);
  a.list.AutoSort(1);  // a header click sorts by that column
  a.list.AddColumn("Title", 180, kTitle);
  a.list.AddColumn("URL", 260, kUrl);
  a.list.AddColumn("Added", 140, kAdded);
  a.list.OnSelectItem = SelectionChanged;
  a.list.OnItemActivate = Activated;  // double click or Enter on a row
  a.list.Parent(&a.form);

  a.clock.OnTimer = Tick;
  a.form.RegisterTimer(&a.clock);  // runs while the form's window exists
}

}  // namespace

int main() {
  Bookmarks bookmarks;
  app = &bookmarks;
  BuildForm();
  BuildMenus();
  BuildDialog();
  BuildFileDialogs();
  UpdateCommands();
  ShowState();
  bookmarks.form.Visible(SW_SHOWNORMAL);
  Application.Run();
  app = nullptr;
  return 0;
}
