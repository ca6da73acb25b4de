// Modal showing: the loop, the bracket that disables and restores the other windows, the button
// rule ending the loop, close actions during it, nesting, WM_QUIT, and forms that die inside it.
#include <windows.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/application.h"
#include "core/control_watch.h"
#include "forms/form.h"
#include "tests/forms/form_fixture.h"

namespace casement {
namespace {

using casement_test::AddButton;
using casement_test::TTestButton;

// The steps a test runs inside a modal loop, one per WM_TIMER of the modal form.
std::vector<std::function<void(TForm*)>> g_steps;
size_t g_next_step = 0;
constexpr UINT_PTR kStepTimer = 77;

void RunSteps(TForm* form, std::vector<std::function<void(TForm*)>> steps) {
  g_steps = std::move(steps);
  g_next_step = 0;
  form->OnTimer = [](TForm* sender, WPARAM id, LPARAM) {
    if (id != kStepTimer || g_next_step >= g_steps.size()) return;
    // The step may end the loop or free the form: take it off the list first.
    auto step = g_steps[g_next_step++];
    if (g_next_step == g_steps.size()) KillTimer(sender->Handle(), kStepTimer);
    step(sender);
  };
  SetTimer(form->Handle(), kStepTimer, 1, nullptr);
}

RECT RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

bool SameRect(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != 0;
}

void DropQuit() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

TEST(FormModal, VisibleFormReturnsZeroAndDisablesNothing) {
  TForm other, form;
  other.CreateWnd();
  form.CreateWnd();
  form.ModalResult(5);
  form.Visible(SW_SHOWNORMAL);
  EXPECT_EQ(form.ShowModal(), 0);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  EXPECT_EQ(form.Modal(), 0);
}

TEST(FormModal, ButtonEndsTheLoopAndOtherWindowsComeBack) {
  TForm other, form;
  other.CreateWnd();
  other.Visible(SW_SHOWNORMAL);
  MoveWindow(other.Handle(), 30, 40, 200, 100, TRUE);
  const RECT start = RectOf(other.Handle());
  form.CreateWnd();
  TTestButton* button = AddButton(form, 1);
  static HWND s_other;
  static bool s_disabled, s_modal;
  static HWND s_button;
  s_other = other.Handle();
  s_button = button->Handle();
  RunSteps(&form, {[](TForm* f) {
                     s_disabled = !IsWindowEnabled(s_other);
                     s_modal = f->Modal() == 1 && IsWindowEnabled(f->Handle());
                     MoveWindow(s_other, 300, 300, 120, 90, TRUE);
                   },
                   [](TForm*) { PostMessageA(s_button, BM_CLICK, 0, 0); }});
  EXPECT_EQ(form.ShowModal(), 1);
  EXPECT_TRUE(s_disabled);
  EXPECT_TRUE(s_modal);
  EXPECT_EQ(form.Modal(), 0);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  EXPECT_TRUE(SameRect(RectOf(other.Handle()), start));
  EXPECT_FALSE(IsWindow(form.Handle()));  // closed with action 1
  DropQuit();
}

TEST(FormModal, SystemCloseKeepsThePreviousResult) {
  for (int previous : {0, 6}) {
    TForm form;
    form.CreateWnd();
    form.ModalResult(previous);
    RunSteps(&form, {[](TForm* f) { PostMessageA(f->Handle(), WM_CLOSE, 0, 0); }});
    EXPECT_EQ(form.ShowModal(), previous);
    EXPECT_FALSE(IsWindow(form.Handle()));
  }
}

TEST(FormModal, RefusedCloseKeepsTheLoopAndHideEndsItWithTheWindowKept) {
  static int closes;
  closes = 0;
  TForm form;
  form.CreateWnd();
  form.OnClose = [](TForm*, int* action) { *action = ++closes == 1 ? 0 : 3; };
  RunSteps(&form, {[](TForm* f) { PostMessageA(f->Handle(), WM_CLOSE, 0, 0); },
                   [](TForm* f) {
                     EXPECT_EQ(f->Modal(), 1);  // still looping after action 0
                     EXPECT_TRUE(IsWindowVisible(f->Handle()));
                     f->ModalResult(8);
                     PostMessageA(f->Handle(), WM_CLOSE, 0, 0);
                   }});
  EXPECT_EQ(form.ShowModal(), 8);
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(IsWindow(form.Handle()));
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST(FormModal, NestedLoopsEachRestoreTheirWindows) {
  static TForm *s_base, *s_outer, *s_inner;
  static bool s_disabled_inside;
  TForm base, outer, inner;
  base.CreateWnd();
  outer.CreateWnd();
  inner.CreateWnd();
  s_base = &base;
  s_outer = &outer;
  s_inner = &inner;
  s_disabled_inside = false;
  inner.OnTimer = [](TForm* f, WPARAM, LPARAM) {
    KillTimer(f->Handle(), 5);
    s_disabled_inside = !IsWindowEnabled(s_base->Handle()) && !IsWindowEnabled(s_outer->Handle()) &&
                        IsWindowEnabled(f->Handle()) && s_outer->Modal() == 1 && f->Modal() == 1;
    f->ModalResult(3);
    f->Hide();
  };
  RunSteps(&outer, {[](TForm* f) {
    SetTimer(s_inner->Handle(), 5, 1, nullptr);
    EXPECT_EQ(s_inner->ShowModal(), 3);
    EXPECT_EQ(s_inner->Modal(), 0);
    EXPECT_EQ(f->Modal(), 1);  // the outer loop goes on
    f->ModalResult(4);
    f->Hide();
  }});
  EXPECT_EQ(outer.ShowModal(), 4);
  EXPECT_TRUE(s_disabled_inside);
  EXPECT_TRUE(IsWindowEnabled(base.Handle()));
  EXPECT_TRUE(IsWindowEnabled(outer.Handle()));
  EXPECT_TRUE(IsWindowEnabled(inner.Handle()));
  EXPECT_EQ(outer.Modal(), 0);
}

// A modal loop changes only what it changed itself: the inner of two nested loops leaves the
// windows the outer one disabled disabled, and a window disabled before any loop stays so.
TEST(FormModal, NestedLoopsReEnableOnlyWhatEachDisabled) {
  static TForm *s_base, *s_inner;
  static bool s_base_disabled_after_inner, s_outer_enabled_after_inner;
  TForm base, before, outer, inner;
  base.CreateWnd();
  before.CreateWnd();
  before.Enabled(0);
  outer.CreateWnd();
  inner.CreateWnd();
  s_base = &base;
  s_inner = &inner;
  s_base_disabled_after_inner = s_outer_enabled_after_inner = false;
  inner.OnTimer = [](TForm* f, WPARAM, LPARAM) {
    KillTimer(f->Handle(), 5);
    f->Hide();
  };
  RunSteps(&outer, {[](TForm* f) {
    SetTimer(s_inner->Handle(), 5, 1, nullptr);
    s_inner->ShowModal();
    s_base_disabled_after_inner = !IsWindowEnabled(s_base->Handle());
    s_outer_enabled_after_inner = IsWindowEnabled(f->Handle()) != 0;
    f->Hide();
  }});
  outer.ShowModal();
  EXPECT_TRUE(s_base_disabled_after_inner);
  EXPECT_TRUE(s_outer_enabled_after_inner);
  EXPECT_TRUE(IsWindowEnabled(base.Handle()));
  EXPECT_TRUE(IsWindowEnabled(inner.Handle()));
  EXPECT_TRUE(IsWindowEnabled(outer.Handle()));
  EXPECT_FALSE(IsWindowEnabled(before.Handle()));
}

// The same form hidden and shown modally again from a handler of its own loop: each loop puts
// back the places it held, and the outer loop's batch survives the inner one.
TEST(FormModal, SameFormShownModallyInsideItsOwnLoopKeepsEachLoopsBatch) {
  static HWND s_other;
  static HDWP s_outer_defer, s_defer_after_inner;
  static int s_inner_result, s_modal_after_inner;
  TForm other, form;
  other.CreateWnd();
  other.Visible(SW_SHOWNORMAL);
  MoveWindow(other.Handle(), 30, 40, 200, 100, TRUE);
  const RECT start = RectOf(other.Handle());
  s_other = other.Handle();
  s_outer_defer = s_defer_after_inner = nullptr;
  s_inner_result = s_modal_after_inner = -1;
  form.CreateWnd();
  RunSteps(&form, {[](TForm* f) {
                     s_outer_defer = f->DeferHandle();
                     MoveWindow(s_other, 300, 300, 120, 90, TRUE);
                     f->Hide();
                     s_inner_result = f->ShowModal();  // the next step ends this inner loop
                     s_defer_after_inner = f->DeferHandle();
                     s_modal_after_inner = f->Modal();
                   },
                   [](TForm* f) {
                     f->ModalResult(4);
                     f->Hide();
                   }});
  EXPECT_EQ(form.ShowModal(), 4);
  EXPECT_EQ(s_inner_result, 4);
  EXPECT_NE(s_outer_defer, nullptr);
  EXPECT_EQ(s_defer_after_inner, s_outer_defer);
  EXPECT_EQ(s_modal_after_inner, 1);
  EXPECT_TRUE(SameRect(RectOf(other.Handle()), start));
  EXPECT_EQ(form.Modal(), 0);
  EXPECT_EQ(form.DeferHandle(), nullptr);
}

// A WM_QUIT that is not aimed at the application's window ends the loop, which puts the other
// windows back and posts the quit again with its exit code for the loop outside.
TEST(FormModal, QuitEndsTheLoopAndIsPostedAgain) {
  struct QuitCase {
    const char* name;
    void (*post)(TForm* form);
    WPARAM code;
  };
  const QuitCase cases[] = {
      {"PostQuitMessage", [](TForm*) { PostQuitMessage(5); }, 5},
      {"posted to the modal form", [](TForm* f) { PostMessageA(f->Handle(), WM_QUIT, 6, 0); }, 6},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    DropQuit();
    TForm other, form;
    other.CreateWnd();
    form.CreateWnd();
    form.ModalResult(2);
    RunSteps(&form, {c.post, [](TForm* f) {
                       ADD_FAILURE() << "the loop went on after the quit";
                       f->Hide();
                     }});
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.Modal(), 0);
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    EXPECT_TRUE(IsWindowEnabled(other.Handle()));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, c.code);
    KillTimer(form.Handle(), kStepTimer);
  }
}

TEST(FormModal, AppWindowsQuitClosesIt) {
  static int closes;
  closes = 0;
  TForm app;
  app.ExStyle(WS_EX_APPWINDOW);
  app.CreateWnd();
  app.OnClose = [](TForm*, int* action) {
    ++closes;
    *action = 0;  // keep the window: only the quit can end the loop now
  };
  RunSteps(&app, {[](TForm* f) { PostMessageA(f->Handle(), WM_QUIT, 0, 0); }});
  app.ShowModal();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(IsWindowVisible(app.Handle()));
  DropQuit();
}

// Quitting while a modal form is up, from a handler inside its loop: Application.Run ends with
// the quit's exit code once the modal loop has given the quit back.
TEST(FormModal, QuitDuringAModalLoopEndsApplicationRun) {
  struct RunCase {
    const char* name;
    void (*quit)(TForm* dialog);
    int code;
  };
  static TForm* s_main;
  static TForm* s_dialog;
  static bool s_quit_passed_on;
  static void (*s_quit)(TForm*);
  const RunCase cases[] = {
      {"main form closed", [](TForm*) { s_main->Close(); }, 0},
      {"PostQuitMessage", [](TForm*) { PostQuitMessage(3); }, 3},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    DropQuit();
    TForm main, dialog;
    main.ExStyle(WS_EX_APPWINDOW);
    main.CreateWnd();
    main.Visible(SW_SHOWNORMAL);
    dialog.CreateWnd();
    s_main = &main;
    s_dialog = &dialog;
    s_quit_passed_on = false;
    main.OnTimer = [](TForm* f, WPARAM id, LPARAM) {
      if (id != 1) return;
      KillTimer(f->Handle(), 1);
      RunSteps(s_dialog, {s_quit, [](TForm* d) { d->Hide(); }});
      s_dialog->ShowModal();
      // Taken out to be seen, and given back. Without it, Run would wait for ever: end Run here
      // and let the checks fail.
      MSG msg{};
      s_quit_passed_on = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
      PostQuitMessage(s_quit_passed_on ? static_cast<int>(msg.wParam) : -1);
    };
    s_quit = c.quit;
    SetTimer(main.Handle(), 1, 1, nullptr);
    Application.Run();
    EXPECT_TRUE(s_quit_passed_on);
    EXPECT_EQ(LastMessage.Result, c.code);
    main.OnTimer = nullptr;
    if (dialog.Handle()) KillTimer(dialog.Handle(), kStepTimer);
  }
}

// Keys the dialog handling finds nothing to do for (Enter without a default button, Tab without
// a tab stop, arrows on the form itself) still reach the form; Esc is the modal form's cancel key.
TEST(FormModal, DialogNavigationIsNotAppliedToTheForm) {
  static std::vector<WORD> keys;
  keys.clear();
  TForm form;
  form.CreateWnd();
  form.OnKeyDown = [](TForm*, WORD key, int) { keys.push_back(key); };
  RunSteps(&form, {[](TForm* f) {
                     PostMessageA(f->Handle(), WM_KEYDOWN, VK_RETURN, 0);
                     PostMessageA(f->Handle(), WM_KEYDOWN, VK_DOWN, 0);
                     PostMessageA(f->Handle(), WM_KEYDOWN, VK_F5, 0);
                   },
                   [](TForm* f) { f->Hide(); }});
  form.ShowModal();
  EXPECT_EQ(keys, (std::vector<WORD>{VK_RETURN, VK_DOWN, VK_F5}));
}

TEST(FormModal, RunTimeFormClosedDuringItsOwnLoopLivesUntilShowModalReturns) {
  TForm* form = casement_test::RunTimeForm();
  ASSERT_NE(form, nullptr);
  ShowWindow(form->Handle(), SW_HIDE);
  form->Visible(0);
  TControlWatch watch(form);
  TTestButton* button = AddButton(*form, 9);
  static HWND s_button;
  s_button = button->Handle();
  RunSteps(form, {[](TForm*) { PostMessageA(s_button, BM_CLICK, 0, 0); }});
  EXPECT_EQ(form->ShowModal(), 9);
  EXPECT_FALSE(watch.Alive());  // freed once ShowModal returned
  delete button;
}

TEST(FormModal, WindowDestroyedWithoutCloseEndsTheLoop) {
  TForm* form = casement_test::RunTimeForm();
  ASSERT_NE(form, nullptr);
  ShowWindow(form->Handle(), SW_HIDE);
  form->Visible(0);
  form->ModalResult(12);
  TControlWatch watch(form);
  RunSteps(form, {[](TForm* f) { DestroyWindow(f->Handle()); }});
  EXPECT_EQ(form->ShowModal(), 12);
  EXPECT_FALSE(watch.Alive());

  TForm coded;
  coded.CreateWnd();
  coded.ModalResult(13);
  RunSteps(&coded, {[](TForm* f) { DestroyWindow(f->Handle()); }});
  EXPECT_EQ(coded.ShowModal(), 13);
}

TEST(FormModal, HandlerDeletingTheFormStillRestoresTheOthers) {
  TForm other;
  other.CreateWnd();
  auto* form = new TForm();
  form->CreateWnd();
  RunSteps(form, {[](TForm* f) {
             f->ModalResult(21);
             delete f;
           }});
  EXPECT_EQ(form->ShowModal(), 21);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
}

TEST(FormModal, ShowHideAndCloseOnlyForShowNormal) {
  static int closes;
  closes = 0;
  TForm form;
  form.CreateWnd();
  form.OnClose = [](TForm*, int* action) {
    ++closes;
    *action = 3;
  };
  for (int visible : {-1, 5}) {
    form.Visible(visible);
    const BOOL shown = IsWindowVisible(form.Handle());
    form.Hide();
    form.Close();
    EXPECT_EQ(form.Visible(), visible);
    EXPECT_EQ(IsWindowVisible(form.Handle()), shown);
    EXPECT_EQ(closes, 0);
  }
  form.Visible(0);
  form.Show();
  EXPECT_EQ(form.Visible(), SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  form.Show();  // visible: nothing
  form.Hide();
  EXPECT_EQ(form.Visible(), 0);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  form.Show();
  form.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(form.Visible(), 0);
}

}  // namespace
}  // namespace casement
