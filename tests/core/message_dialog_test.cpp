// ShowMessage and MessageDlg: the real box (read by a hook when it opens) is owned by the thread's
// active window, disables it while it shows, carries the application's title by default and
// returns the button pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/application.h"
#include "forms/form.h"

using namespace casement;

namespace {

struct SeenBox {
  HWND owner;
  std::string text;
  std::string caption;
  bool owner_enabled;
};

std::vector<SeenBox> g_seen;
WPARAM g_reply = IDOK;

bool IsDialogBox(HWND window) {
  char name[16] = {};
  return GetClassNameA(window, name, sizeof name) && std::string(name) == "#32770";
}

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Reads the box once its dialog procedure has set it up, then presses the chosen button.
LRESULT CALLBACK ReadBox(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == WM_INITDIALOG && IsDialogBox(cwp->hwnd)) {
    HWND box = cwp->hwnd;
    HWND owner = GetWindow(box, GW_OWNER);
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    g_seen.push_back({owner, text, WindowText(box), owner && IsWindowEnabled(owner) != 0});
    PostMessageA(box, WM_COMMAND, g_reply, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class BoxReader {
 public:
  explicit BoxReader(WPARAM reply) {
    g_seen.clear();
    g_reply = reply;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, ReadBox, nullptr, GetCurrentThreadId());
  }
  ~BoxReader() { UnhookWindowsHookEx(hook_); }

 private:
  HHOOK hook_;
};

// A shown form that is the thread's active window.
struct ActiveForm {
  ActiveForm() {
    form.CreateWnd();
    form.Visible(SW_SHOWNORMAL);
    SetActiveWindow(form.Handle());
  }
  TForm form;
};

}  // namespace

TEST(MessageDialog, OwnedByTheActiveFormAndReturnsTheButtonPressed) {
  const struct {
    UINT buttons;
    WPARAM reply;
  } cases[] = {{MB_YESNOCANCEL, IDYES},
               {MB_YESNOCANCEL, IDNO},
               {MB_YESNOCANCEL, IDCANCEL},
               {MB_OKCANCEL, IDOK},
               {MB_YESNO, IDNO}};
  ActiveForm main;
  ActiveForm other;  // the later form is the active one
  ASSERT_EQ(GetActiveWindow(), other.form.Handle());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    BoxReader reader(c.reply);
    EXPECT_EQ(MessageDlg("Save changes?", "Bookmarks", c.buttons, MB_ICONQUESTION),
              static_cast<int>(c.reply));
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].owner, other.form.Handle());
    EXPECT_FALSE(g_seen[0].owner_enabled);  // modal to the form
    EXPECT_EQ(g_seen[0].text, "Save changes?");
    EXPECT_EQ(g_seen[0].caption, "Bookmarks");
    EXPECT_TRUE(IsWindowEnabled(other.form.Handle()));  // enabled again afterwards
  }
}

TEST(MessageDialog, ShowMessageUsesTheApplicationsTitle) {
  ActiveForm active;
  ASSERT_EQ(GetActiveWindow(), active.form.Handle());
  BoxReader reader(IDOK);
  ShowMessage("Saved.");
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].owner, active.form.Handle());
  EXPECT_EQ(g_seen[0].text, "Saved.");
  EXPECT_EQ(g_seen[0].caption, Application.ExeName());  // Application.Handle is 0 here
  EXPECT_FALSE(Application.ExeName().empty());
}

// Inside a modal loop the modal form is the active one: the box is owned by it, not by the form
// that opened it.
TEST(MessageDialog, InsideShowModalTheModalFormOwnsTheBox) {
  static TForm* modal;
  static bool asked;
  asked = false;
  ActiveForm main;
  TForm dialog;
  dialog.CreateWnd();
  modal = &dialog;
  dialog.OnActivate = [](TForm*) {
    if (asked) return;  // activated again when the box closes
    asked = true;
    BoxReader reader(IDNO);
    const int answer = MessageDlg("Discard?", "", MB_YESNO, MB_ICONWARNING);
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].owner, modal->Handle());
    modal->Close();
  };
  dialog.ShowModal();
  EXPECT_TRUE(asked);
  EXPECT_EQ(g_seen.size(), 1u);
}
