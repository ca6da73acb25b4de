// Handlers that free forms and controls while the form's own operations still run: the modal
// loop's last steps, and controls named by a form's ActiveControl or CaptureControl that leave
// their parent or die. These suites also run on the guarded heap, where a read of a freed object
// faults at once.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/button.h"
#include "core/control_watch.h"
#include "forms/form.h"
#include "tests/forms/form_fixture.h"

namespace casement {
namespace {

// --- the modal loop's last steps ---------------------------------------------------------------

TForm* g_dialog = nullptr;
bool g_dialog_closed = false;
int g_deletions = 0;

// A plain top-level window outside the library (so the modal loop neither disables nor moves
// it) whose activation deletes the modal form once its loop is over.
LRESULT CALLBACK DeletingOnActivation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && g_dialog_closed && g_dialog &&
      !g_dialog->Modal()) {
    ++g_deletions;
    delete g_dialog;
    g_dialog = nullptr;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ActivationWindow() {
  static const ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DeletingOnActivation;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementTestActivation";
    return RegisterClassA(&wc);
  }();
  (void)atom;
  return CreateWindowExA(0, "CasementTestActivation", "saved", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                         20, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The last step of ShowModal re-activates the window that was active before the loop, which runs
// that window's handlers: here they delete the modal form before ShowModal has returned.
TEST(FormModalLifetime, PreviouslyActiveWindowDeletingTheDialogOnActivation) {
  const HWND saved = ActivationWindow();
  SetActiveWindow(saved);
  ASSERT_TRUE(SameUserHandle(GetActiveWindow(), saved));
  g_dialog = new TForm();
  g_dialog->CreateWnd();
  g_dialog_closed = false;
  g_deletions = 0;
  g_dialog->OnClose = [](TForm*, int* action) {
    *action = 3;  // hide: the form and its window stay until the window above deletes them
  };
  g_dialog->OnTimer = [](TForm* f, WPARAM, LPARAM) {
    KillTimer(f->Handle(), 1);
    f->ModalResult(7);
    f->Close();
    g_dialog_closed = true;
  };
  SetTimer(g_dialog->Handle(), 1, 1, nullptr);
  EXPECT_EQ(g_dialog->ShowModal(), 7);
  EXPECT_EQ(g_deletions, 1);
  g_dialog_closed = false;
  DestroyWindow(saved);
  delete g_dialog;
  g_dialog = nullptr;
}

// The same form shown modally again from inside its own loop, deleted by a handler of the inner
// loop: both loops end with its last result and give the other windows back.
TEST(FormModalLifetime, FormDeletedInsideItsOwnNestedLoop) {
  static int s_inner_result;
  s_inner_result = -1;
  TForm other;
  other.CreateWnd();
  g_dialog = new TForm();
  g_dialog->CreateWnd();
  g_dialog->OnTimer = [](TForm* f, WPARAM id, LPARAM) {
    KillTimer(f->Handle(), id);
    if (id == 1) {
      f->Hide();
      SetTimer(f->Handle(), 2, 1, nullptr);
      s_inner_result = f->ShowModal();
      return;
    }
    f->ModalResult(11);
    delete f;
    g_dialog = nullptr;
  };
  SetTimer(g_dialog->Handle(), 1, 1, nullptr);
  EXPECT_EQ(g_dialog->ShowModal(), 11);
  EXPECT_EQ(s_inner_result, 11);
  EXPECT_EQ(g_dialog, nullptr);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
}

// --- ActiveControl and CaptureControl of controls that leave or die -----------------------------

// How a control named by a form leaves it before it is deleted.
enum class Leave { kDelete, kNoParent, kOtherForm };

struct LeaveCase {
  const char* name;
  Leave how;
  bool capture;  // named as CaptureControl instead of ActiveControl
};

// Messages that make the form use ActiveControl or CaptureControl.
void PokeForm(HWND form) {
  SendMessageA(form, WM_SETFOCUS, 0, 0);
  SendMessageA(form, WM_ACTIVATE, WA_ACTIVE, 0);
  SendMessageA(form, WM_CHAR, VK_SPACE, 0);
  SendMessageA(form, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageA(form, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST(FormFocusLifetime, ControlLeavingOrDyingIsNoLongerNamedByTheForm) {
  const LeaveCase cases[] = {
      {"deleted", Leave::kDelete, false},
      {"parent null, then deleted", Leave::kNoParent, false},
      {"other form, then deleted", Leave::kOtherForm, false},
      {"capture, deleted", Leave::kDelete, true},
      {"capture, parent null, then deleted", Leave::kNoParent, true},
      {"capture, other form, then deleted", Leave::kOtherForm, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm a, b;
    a.CreateWnd();
    b.CreateWnd();
    auto* button = new TButton();
    button->Parent(&a);
    if (c.capture) {
      a.CaptureControl(button);
    } else {
      a.Visible(SW_SHOWNORMAL);
      SetActiveWindow(a.Handle());
      button->SetFocus();
      ASSERT_EQ(a.ActiveControl(), button);
    }
    if (c.how == Leave::kNoParent) button->Parent(nullptr);
    if (c.how == Leave::kOtherForm) button->Parent(&b);
    if (c.how != Leave::kDelete) {
      EXPECT_EQ(a.ActiveControl(), nullptr);
      EXPECT_EQ(a.CaptureControl(), nullptr);
    }
    delete button;
    EXPECT_EQ(a.ActiveControl(), nullptr);
    EXPECT_EQ(a.CaptureControl(), nullptr);
    EXPECT_EQ(b.ActiveControl(), nullptr);
    EXPECT_EQ(b.CaptureControl(), nullptr);
    PokeForm(a.Handle());
    PokeForm(b.Handle());
  }
}

// A form can name a control that is not its own child; a control can be named by several forms.
// Whichever dies first, no name and no back-link is left behind.
TEST(FormFocusLifetime, NamesSetByTheApplicationAreClearedWhicheverDiesFirst) {
  TForm a;
  a.CreateWnd();
  auto* b = new TForm();
  b->CreateWnd();
  auto* button = new TButton();
  button->Parent(&a);
  a.ActiveControl(button);
  b->ActiveControl(button);
  b->CaptureControl(button);
  a.ActiveControl(nullptr);  // renaming drops the old name's link
  a.CaptureControl(button);
  delete b;  // the form dies first: the button keeps no link to it
  delete button;
  EXPECT_EQ(a.ActiveControl(), nullptr);
  EXPECT_EQ(a.CaptureControl(), nullptr);
  PokeForm(a.Handle());

  // Moving between containers inside the form that names it keeps the form's name; the
  // container it left loses its own.
  TControl panel("STATIC", "", "", 0, 0, 100, 100, WS_CHILD | WS_VISIBLE, 0, nullptr);
  panel.Parent(&a);
  auto* inner = new TButton();
  inner->Parent(&panel);
  a.ActiveControl(inner);
  panel.ActiveControl(inner);
  inner->Parent(&a);
  EXPECT_EQ(a.ActiveControl(), inner);
  EXPECT_EQ(panel.ActiveControl(), nullptr);
  inner->Parent(nullptr);
  EXPECT_EQ(a.ActiveControl(), nullptr);
  inner->Parent(&panel);
  a.ActiveControl(inner);
  delete inner;
  EXPECT_EQ(a.ActiveControl(), nullptr);
}

}  // namespace
}  // namespace casement
