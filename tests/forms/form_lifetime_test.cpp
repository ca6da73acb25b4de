// Handlers that free forms and controls while the form's own operations still run: the modal
// loop's last steps, and controls named by a form's ActiveControl or CaptureControl that leave
// their parent or die. These suites also run on the guarded heap, where a read of a freed object
// faults at once.
#include <windows.h>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace casement
