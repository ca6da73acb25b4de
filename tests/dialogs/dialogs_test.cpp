// The common dialogs, driven through their own windows under Wine: each dialog the thread opens is
// seen by a hook when it has been set up, and a scripted step then fills its fields and presses
// one of its buttons, as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/color_dialog.h"
#include "dialogs/font_dialog.h"
#include "dialogs/open_dialog.h"
#include "dialogs/save_dialog.h"
#include "forms/form.h"

using namespace casement;

namespace {

using Step = std::function<void(HWND dialog)>;

std::deque<Step> g_steps;
std::vector<HWND> g_opened;
std::vector<HWND> g_owners;

bool IsTopLevelDialog(HWND window) {
  char name[16] = {};
  return GetClassNameA(window, name, sizeof name) && std::string(name) == "#32770" &&
         !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
}

// The next step runs from the dialog's own message loop, once the dialog is on the screen.
void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (g_steps.empty() || g_opened.empty()) return;
  Step step = g_steps.front();
  g_steps.pop_front();
  step(g_opened.back());
}

LRESULT CALLBACK SeeDialogs(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == WM_INITDIALOG && IsTopLevelDialog(cwp->hwnd)) {
    g_opened.push_back(cwp->hwnd);
    g_owners.push_back(GetWindow(cwp->hwnd, GW_OWNER));
    SetTimer(nullptr, 0, 10, RunStep);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Drives the dialogs opened during its lifetime with the given steps, one per dialog.
class DialogDriver {
 public:
  explicit DialogDriver(std::vector<Step> steps) {
    g_steps.assign(steps.begin(), steps.end());
    g_opened.clear();
    g_owners.clear();
    hook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, SeeDialogs, nullptr, GetCurrentThreadId());
  }
  ~DialogDriver() {
    UnhookWindowsHookEx(hook_);
    g_steps.clear();
  }
  size_t Opened() const { return g_opened.size(); }
  HWND Owner(size_t i) const { return g_owners.at(i); }

 private:
  HHOOK hook_;
};

void Press(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Types a name into the file dialog's name field and presses OK.
Step ChooseName(const std::string& name) {
  return [name](HWND dialog) {
    HWND field = GetDlgItem(dialog, cmb13);
    if (!field) field = GetDlgItem(dialog, edt1);
    SetWindowTextA(field, name.c_str());
    Press(dialog, IDOK);
  };
}

Step PressButton(int button) {
  return [button](HWND dialog) { Press(dialog, button); };
}

Step SetText(int field, const std::string& text, Step then) {
  return [=](HWND dialog) {
    SetDlgItemTextA(dialog, field, text.c_str());
    then(dialog);
  };
}

std::string CurrentFolder() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

// A fresh folder with a.txt, b.txt and c.log.
class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "casement-dialogs-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    for (const char* name : {"a.txt", "b.txt", "c.log"}) std::ofstream(Path(name)) << name;
    form_.CreateWnd();
    form_.Visible(SW_SHOWNORMAL);
    saved_folder_ = CurrentFolder();
  }
  void TearDown() override {
    SetCurrentDirectoryA(saved_folder_.c_str());
    for (const char* name : {"a.txt", "b.txt", "c.log", "notes.txt"})
      DeleteFileA(Path(name).c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

  std::string folder_;
  std::string saved_folder_;
  TForm form_;
};

}  // namespace

TEST_F(FileDialogTest, OpenChosenAndCancelled) {
  TOpenDialog dialog;
  dialog.InitialDir(folder_);
  dialog.Filter("Text files|*.txt|All files|*.*");
  dialog.FilterIndex(2);
  dialog.Title("Pick a bookmark file");
  dialog.Options(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  {
    DialogDriver driver({ChooseName("b.txt")});
    EXPECT_EQ(dialog.Execute(&form_), -1);
    ASSERT_EQ(driver.Opened(), 1u);
    EXPECT_EQ(driver.Owner(0), form_.Handle());
  }
  EXPECT_EQ(dialog.FileName(), Path("b.txt"));
  ASSERT_EQ(dialog.Files.Count(), 1);
  EXPECT_EQ(dialog.Files.Strings(0), Path("b.txt"));
  EXPECT_EQ(dialog.FilterIndex(), 2);
  EXPECT_EQ(CurrentFolder(), saved_folder_);  // OFN_NOCHANGEDIR
  {
    DialogDriver driver({PressButton(IDCANCEL)});
    EXPECT_EQ(dialog.Execute(&form_), 0);
    EXPECT_EQ(driver.Opened(), 1u);
  }
  EXPECT_EQ(dialog.FileName(), Path("b.txt"));  // unchanged by the cancel
}

TEST_F(FileDialogTest, OpenSeveralFilesIntoFiles) {
  TOpenDialog dialog;
  dialog.InitialDir(folder_);
  dialog.Options(OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  DialogDriver driver({ChooseName("\"a.txt\" \"c.log\"")});
  ASSERT_EQ(dialog.Execute(&form_), -1);
  ASSERT_EQ(dialog.Files.Count(), 2);
  EXPECT_EQ(dialog.Files.Strings(0), Path("a.txt"));
  EXPECT_EQ(dialog.Files.Strings(1), Path("c.log"));
  EXPECT_EQ(dialog.FileName(), Path("a.txt"));
}

// A multiple selection of 180 long names, about 35,000 characters: more than a 32 K buffer holds,
// which made Wine's dialog exhaust the heap. It comes through whole, from one showing.
TEST_F(FileDialogTest, LargeMultipleSelectionComesThroughWhole) {
  constexpr int kNames = 180;
  const std::string tail = std::string(190, 'n') + ".txt";
  std::string typed;
  for (int i = 0; i < kNames; ++i) typed += "\"" + std::to_string(1000 + i) + tail + "\" ";
  TOpenDialog dialog;
  dialog.InitialDir(folder_);
  dialog.Options(OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR);
  DialogDriver driver({ChooseName(typed)});
  ASSERT_EQ(dialog.Execute(&form_), -1);
  EXPECT_EQ(driver.Opened(), 1u);
  ASSERT_EQ(dialog.Files.Count(), kNames);
  EXPECT_EQ(dialog.Files.Strings(0), Path("1000" + tail));
  EXPECT_EQ(dialog.Files.Strings(kNames - 1), Path(std::to_string(1000 + kNames - 1) + tail));
}

// A name that does not exist is refused while OFN_FILEMUSTEXIST is set: the dialog says so in a
// box of its own (answered) and stays open until cancelled.
TEST_F(FileDialogTest, FileMustExistRefusesAMissingName) {
  TOpenDialog dialog;
  dialog.InitialDir(folder_);
  dialog.Options(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  HWND file_dialog = nullptr;
  DialogDriver driver({[&](HWND d) {
                         file_dialog = d;
                         ChooseName("missing.txt")(d);
                       },
                       [&](HWND box) {
                         Press(box, IDOK);
                         Press(file_dialog, IDCANCEL);
                       }});
  EXPECT_EQ(dialog.Execute(&form_), 0);
  EXPECT_EQ(driver.Opened(), 2u);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  TSaveDialog dialog;
  dialog.InitialDir(folder_);
  dialog.DefaultExt(".txt");
  dialog.Filter("Text files|*.txt");
  dialog.Options(OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR);
  {
    DialogDriver driver({ChooseName("notes")});
    EXPECT_EQ(dialog.Execute(&form_), -1);
    EXPECT_EQ(driver.Opened(), 1u);  // a new file: no question
  }
  EXPECT_EQ(dialog.FileName(), Path("notes.txt"));
  {
    // An existing file: the dialog asks (a box owned by it), Yes replaces.
    DialogDriver driver({ChooseName("a.txt"), PressButton(IDYES)});
    EXPECT_EQ(dialog.Execute(&form_), -1);
    EXPECT_EQ(driver.Opened(), 2u);
  }
  EXPECT_EQ(dialog.FileName(), Path("a.txt"));
  {
    DialogDriver driver({PressButton(IDCANCEL)});
    EXPECT_EQ(dialog.Execute(&form_), 0);
  }
}

TEST(ColorDialog, ChosenColourAndCustomColoursKeptBetweenCalls) {
  TForm form;
  form.CreateWnd();
  form.Visible(SW_SHOWNORMAL);
  TColorDialog dialog;
  dialog.Color(RGB(10, 20, 30));
  dialog.Options(CC_FULLOPEN);
  {
    // The red, green and blue fields of the open custom part, then "Add to custom colours".
    DialogDriver driver(
        {SetText(706, "200", SetText(707, "100", SetText(708, "50", [](HWND d) {
                                       SendMessageA(d, WM_COMMAND, MAKEWPARAM(712, BN_CLICKED),
                                                    reinterpret_cast<LPARAM>(GetDlgItem(d, 712)));
                                       Press(d, IDOK);
                                     })))});
    EXPECT_EQ(dialog.Execute(&form), -1);
    EXPECT_EQ(driver.Owner(0), form.Handle());
  }
  EXPECT_EQ(dialog.Color(), RGB(200, 100, 50));
  EXPECT_EQ(dialog.CustomColors(0), RGB(200, 100, 50));
  EXPECT_EQ(dialog.CustomColors(1), RGB(255, 255, 255));
  {
    // The next call starts from the chosen colour; cancelling changes nothing.
    DialogDriver driver({PressButton(IDCANCEL)});
    EXPECT_EQ(dialog.Execute(&form), 0);
  }
  EXPECT_EQ(dialog.Color(), RGB(200, 100, 50));
  EXPECT_EQ(dialog.CustomColors(0), RGB(200, 100, 50));
  {
    DialogDriver driver({PressButton(IDOK)});
    EXPECT_EQ(dialog.Execute(&form), -1);
  }
  EXPECT_EQ(dialog.Color(), RGB(200, 100, 50));
  EXPECT_EQ(dialog.CustomColors(16), 0u);
}

// Picks the entry of a list of the dialog as a click would (the dialog reads the selections).
void Select(HWND dialog, int list, const char* entry) {
  SendDlgItemMessageA(dialog, list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(entry));
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
}

TEST(FontDialog, ChosenFontGoesIntoTheFont) {
  TForm form;
  form.CreateWnd();
  form.Visible(SW_SHOWNORMAL);
  TFontDialog dialog;
  dialog.Font.Size(10);
  {
    DialogDriver driver({PressButton(IDCANCEL)});
    EXPECT_EQ(dialog.Execute(&form), 0);
    EXPECT_EQ(driver.Opened(), 1u);
  }
  EXPECT_EQ(dialog.Font.Size(), 10);
  EXPECT_EQ(dialog.Font.Bold(), 0);
  static std::string face;
  {
    // The face shown, bold, 20 points.
    DialogDriver driver({[](HWND d) {
      char text[LF_FACESIZE] = {};
      GetDlgItemTextA(d, cmb1, text, sizeof text);
      face = text;
      Select(d, cmb2, "Bold");
      Select(d, cmb3, "20");
      Press(d, IDOK);
    }});
    EXPECT_EQ(dialog.Execute(&form), -1);
    EXPECT_EQ(driver.Owner(0), form.Handle());
  }
  ASSERT_FALSE(face.empty());
  EXPECT_EQ(dialog.Font.Name(), face);
  EXPECT_EQ(dialog.Font.Size(), 20);
  EXPECT_NE(dialog.Font.Bold(), 0);
  LOGFONTA lf{};
  ASSERT_TRUE(GetObjectA(dialog.Font.Handle(), sizeof lf, &lf));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(std::string(lf.lfFaceName), face);
}
