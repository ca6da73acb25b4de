// Palette: a small colour-palette tool written with Casement, and a tour of the library.
//
// The main form, made by code, lists 4096 colours in a report-view list view, each row with a
// small swatch of its colour family from an image list. Its menu bar saves the palette as a BMP
// file and as a text file and loads both back (File), and switches the view (View); its drop-down
// entries are owner-drawn with images. A right click on the form opens the same view choices as
// a popup menu. The "Rows..." button and View > Rows... (Ctrl+R) open a modal form that returns
// how many rows to show: a number typed into its field (Enter takes it, Esc leaves the rows as
// they are) or one of its two buttons.
// A timer ticks the clock in the status bar at the bottom (its first panel says what happened
// last); the "Pause the clock" check box stops and restarts it. OnPaint draws the palette strip
// (the image palette.bmp holds) with the form's canvas.
//
// The objects belong to the program here (they live in `Palette`, on main's stack); the event
// slots are plain functions, which reach them through `app`.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "casement.h"

using namespace casement;

namespace {

struct Palette {
  TForm form;
  TButton rows;
  TListView list;
  TMenuItem fileMenu, saveItem, loadItem, separator, exitItem;
  TMenuItem viewMenu, reportItem, listItem, viewSeparator, rowsItem;
  TMenuItem popupReport, popupList;
  TForm dialog;  // "Rows": kept hidden between two showings
  TLabel countLabel;
  TEdit count;
  TButton ok, cancel, fewRows, allRows;
  TTimer clock{nullptr, 1, 1000, 1};
  TStatusBar status;
  TCheckBox pause;
  TBitmap strip;  // the palette as an image
  TStringList names;
  int seconds = 0;
};
Palette* app = nullptr;

const int kAllRows = 4096;  // 16 levels of red, green and blue
// The "Rows" form's results besides OK (1) and Cancel (2).
const int kFewRows = 10, kAllRowsResult = 11;
const COLORREF kNoMask = RGB(1, 2, 3);

COLORREF ColourOf(int index) {
  return RGB((index >> 8) * 17, ((index >> 4) & 15) * 17, (index & 15) * 17);
}

// The swatch of a colour's family: 4 levels per channel, 64 swatches.
int FamilyOf(COLORREF colour) {
  return (GetRValue(colour) >> 6) * 16 + (GetGValue(colour) >> 6) * 4 + (GetBValue(colour) >> 6);
}

std::string Hex(COLORREF colour) {
  char text[8];
  wsprintfA(text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

void ShowStatus(const std::string& text) {
  app->status.PanelText(0, text);
}

// --- the list ------------------------------------------------------------------------------

void AddSwatches(TImageList& images) {
  for (int family = 0; family < 64; ++family) {
    TBitmap swatch;  // 16 x 16
    swatch.Brush.Color(RGB((family >> 4) * 85, ((family >> 2) & 3) * 85, (family & 3) * 85));
    swatch.FillRect(RECT{});
    images.AddMasked(swatch, kNoMask);
  }
}

// Every step-th colour; BeginUpdate and EndUpdate switch the control's redraw off meanwhile,
// which makes thousands of rows a matter of milliseconds.
void Fill(int count) {
  TListView& list = app->list;
  list.BeginUpdate();
  list.ClearItems();
  app->names.Clear();
  for (int row = 0, step = kAllRows / count; row < count; ++row) {
    COLORREF colour = ColourOf(row * step);
    int index = list.AddItem(Hex(colour));
    list.AddSubItem(index, std::to_string(GetRValue(colour)) + ", " +
                               std::to_string(GetGValue(colour)) + ", " +
                               std::to_string(GetBValue(colour)));
    list.Item(index)->ImageIndex(FamilyOf(colour));
    app->names.Add(Hex(colour));
  }
  list.EndUpdate();
  ShowStatus(std::to_string(count) + " colours");
}

// --- menu commands -------------------------------------------------------------------------

// The strip: one column per listed colour, as a bitmap of the list's width.
void DrawStrip() {
  int count = app->list.ItemCount();
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, count, 16);
  ReleaseDC(nullptr, screen);
  app->strip = image;  // the bitmap takes a copy
  DeleteObject(image);
  for (int x = 0; x < count; ++x) {
    app->strip.Pen.Color(ColourOf(x * (kAllRows / count)));
    app->strip.Line(x, 0, x, 16);
  }
}

void Save(TMenuItem*) {
  DrawStrip();
  int saved = app->strip.SaveToFile("palette.bmp") &&
              app->names.SaveToFile("palette.txt") == TStringList::SaveOk;
  ShowStatus(saved ? "Saved palette.bmp and palette.txt" : "Saving failed");
}

void Load(TMenuItem*) {
  TStringList lines;
  lines.LoadFromFile("palette.txt");
  app->strip.LoadFromFile("palette.bmp");
  ShowStatus("Loaded palette.bmp (" + std::to_string(app->strip.Width()) + " x " +
             std::to_string(app->strip.Height()) + ") and " + std::to_string(lines.Count()) +
             " names");
}

void Exit(TMenuItem*) {
  app->form.Close();
}

void ReportView(TMenuItem*) {
  app->list.ViewStyle(2);
  app->reportItem.RadioItem(1);
}

void ListView(TMenuItem*) {
  app->list.ViewStyle(3);
  app->listItem.RadioItem(1);
}

// The "Rows" form starts in its field, which shows the number of rows listed.
void ChooseRows() {
  Palette& p = *app;
  p.count.Text(std::to_string(p.list.ItemCount()));
  p.dialog.ModalResult(0);
  switch (p.dialog.ShowModal()) {  // the ModalResult of the button chosen
    case 1: {
      int rows = std::atoi(p.count.Text().c_str());
      if (rows >= 1 && rows <= kAllRows)
        Fill(rows);
      else
        ShowStatus("Rows: a number from 1 to 4096");
      break;
    }
    case kFewRows:
      Fill(256);
      break;
    case kAllRowsResult:
      Fill(kAllRows);
      break;
    default:
      ShowStatus("Rows unchanged");
  }
}

void RowsButton(TButton*) {
  ChooseRows();
}

void RowsCommand(TMenuItem*) {
  ChooseRows();
}

// --- the form's events -----------------------------------------------------------------------

void Tick(TTimer*) {
  ++app->seconds;
  app->status.PanelText(1, std::to_string(app->seconds) + " s");
}

// The check box stops the clock while it is checked.
void PauseClock(TCheckBox* box) {
  app->clock.Enabled(box->Checked() ? 0 : 1);
}

// The strip in a frame.
void Paint(TForm* form, HDC dc) {
  TControlCanvas& canvas = form->Canvas;
  canvas.Pen.Color(RGB(0, 0, 0));
  canvas.Brush.Color(RGB(255, 255, 255));
  canvas.Rectangle(419, 44, 621, 86);
  app->strip.StretchDraw(dc, 420, 45, 200, 40);
}

void KeepHidden(TForm*, int* action) {
  *action = 3;
}  // hide: the dialog is shown again later

// --- building the windows --------------------------------------------------------------------

void AddItem(TMenuContainer& menu, TMenuItem& item, const char* caption, int image,
             void (*onClick)(TMenuItem*)) {
  item.Caption(caption);
  item.ImageIndex(image);
  item.OnClick = onClick;
  menu.Add(&item);
}

void BuildMenus() {
  Palette& p = *app;
  p.fileMenu.Caption("&File");
  AddItem(p.fileMenu, p.saveItem, "Save palette", 63, Save);
  AddItem(p.fileMenu, p.loadItem, "Load palette", 21, Load);
  AddItem(p.fileMenu, p.separator, "-", -1, nullptr);
  AddItem(p.fileMenu, p.exitItem, "Exit", 48, Exit);
  p.viewMenu.Caption("&View");
  AddItem(p.viewMenu, p.reportItem, "Report", 3, ReportView);
  AddItem(p.viewMenu, p.listItem, "List", 12, ListView);
  AddItem(p.viewMenu, p.viewSeparator, "-", -1, nullptr);
  AddItem(p.viewMenu, p.rowsItem, "Rows...", 30, RowsCommand);
  p.rowsItem.ShortCut(ShortCut('R', scCtrl));
  p.reportItem.RadioItem(1);
  p.form.Menu.Add(&p.fileMenu);
  p.form.Menu.Add(&p.viewMenu);
  AddSwatches(p.form.Menu.Images);
  // The drop-down entries show their swatch beside the text. The form draws their captions as
  // they stand, so they carry no "&" mnemonics; the menu bar's own entries keep theirs.
  p.form.Menu.OwnerDraw(1);

  // A form looks every menu command up in its menu bar, its popup menu's too: the popup entries
  // carry the commands of the View entries they repeat.
  p.popupReport.Caption("Report view");
  p.popupReport.Command(p.reportItem.Command());
  p.popupList.Caption("List view");
  p.popupList.Command(p.listItem.Command());
  p.form.PopupMenu.Add(&p.popupReport);
  p.form.PopupMenu.Add(&p.popupList);
}

void Place(TControl& control, int left, int top, int width, int height) {
  control.Left(left);
  control.Top(top);
  control.Width(width);
  control.Height(height);
  control.Parent(&app->dialog);
}

// Tab order is the order of placing: the field, OK, Cancel, "256 rows", "4096 rows". Enter is OK
// (the default button) unless another button has the focus; Esc is Cancel.
void BuildDialog() {
  Palette& p = *app;
  p.dialog.Text("Rows");
  p.dialog.BorderStyle(2);  // dialog frame
  p.dialog.Width(300);
  p.dialog.Height(140);
  p.dialog.Parent(nullptr);
  p.dialog.Position(1);
  p.dialog.OnClose = KeepHidden;
  p.countLabel.Text("&Rows:");
  Place(p.countLabel, 15, 19, 50, 18);
  Place(p.count, 70, 16, 70, 22);
  p.countLabel.FocusControl(&p.count);
  struct {
    TButton& button;
    const char* text;
    int left, top, width;
    int result;
  } buttons[] = {{p.ok, "OK", 150, 14, 60, 1},
                 {p.cancel, "Cancel", 220, 14, 60, 2},
                 {p.fewRows, "256 rows", 15, 55, 100, kFewRows},
                 {p.allRows, "4096 rows", 125, 55, 100, kAllRowsResult}};
  for (auto& b : buttons) {
    b.button.Text(b.text);
    // A clicked button closes the modal form, which returns its ModalResult.
    b.button.ModalResult(b.result);
    Place(b.button, b.left, b.top, b.width, 28);
  }
  p.ok.Default(1);
  p.cancel.Cancel(1);
  p.dialog.ActiveControl(&p.count);  // every showing starts in the field
}

void BuildForm() {
  Palette& p = *app;
  p.form.Text("Palette");
  p.form.Width(640);
  p.form.Height(480);
  // No parent: a top-level window. Parent makes the window and gives it the menu bar and the
  // popup menu (CreateWnd alone would leave the popup menu without a window to report to).
  p.form.Parent(nullptr);
  p.form.Position(1);
  p.form.MainForm(1);  // closing it ends Application.Run
  p.form.OnPaint = Paint;

  p.rows.Text("Rows...");
  p.rows.Left(10);
  p.rows.Top(8);
  p.rows.Width(90);
  p.rows.Height(28);
  p.rows.Parent(&p.form);
  p.rows.OnClick = RowsButton;

  p.list.Left(10);
  p.list.Top(44);
  p.list.Width(400);
  p.list.Height(360);
  p.list.Parent(&p.form);
  AddSwatches(p.list.SmallImages);
  p.list.ViewStyle(2);  // report
  p.list.AddColumn("Colour", 120, 0);
  p.list.AddColumn("Red, green, blue", 150, 0);

  p.pause.Text("Pause the clock");
  p.pause.Left(420);
  p.pause.Top(100);
  p.pause.Width(160);
  p.pause.Height(24);
  p.pause.Parent(&p.form);
  p.pause.OnClick = PauseClock;

  // Docked at the bottom of the form; the list keeps its place above it.
  p.status.AddPanel("Ready", 300);
  p.status.AddPanel("0 s", -1);
  p.status.Parent(&p.form);

  p.clock.OnTimer = Tick;
  p.form.RegisterTimer(&p.clock);  // runs while the form's window exists
}

}  // namespace

int main() {
  Palette palette;
  app = &palette;
  BuildForm();
  BuildMenus();
  BuildDialog();
  Fill(kAllRows);
  DrawStrip();
  palette.form.Visible(SW_SHOWNORMAL);
  Application.Run();
  app = nullptr;
  return 0;
}
