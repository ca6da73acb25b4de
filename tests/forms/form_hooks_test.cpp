// The form-level hooks: OnCommand and OnNotify see WM_COMMAND and WM_NOTIFY before the library's
// own handling, and a handled message skips it.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "forms/form.h"
#include "menus/menu_item.h"
#include "tests/forms/form_fixture.h"

namespace casement {
namespace {

using casement_test::AddButton;
using casement_test::TTestButton;

// One call of the hook. Comparing whole vectors of these also catches a call that is missing or
// made twice.
struct Seen {
  int id, code;
  HWND control;
  bool operator==(const Seen& o) const {
    return id == o.id && code == o.code && control == o.control;
  }
};
std::vector<Seen> g_seen;
// What the hook stores in *handled. Each case changes this value instead of installing another
// hook.
int g_handle = 0;
int g_item_clicks = 0;

TEST(FormHooks, OnCommandSeesEveryCommandFirstAndHandledSkipsTheLibrary) {
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  open.OnClick = [](TMenuItem*) { ++g_item_clicks; };
  TForm form;
  form.Menu.Add(&file);
  form.CreateWnd();
  form.Visible(SW_SHOWNORMAL);
  // The button carries a ModalResult of 4 and the ID 120, which the command below repeats.
  TTestButton* button = AddButton(form, 4, 120);
  form.OnCommand = [](TForm*, int id, int code, HWND control, int* handled) {
    g_seen.push_back({id, code, control});
    // The flag arrives as 0, so a hook that leaves it alone has not handled the message.
    EXPECT_EQ(*handled, 0);
    *handled = g_handle;
  };
  struct Case {
    const char* name;
    bool menu;
    int handle;
    bool modal;
    int item_clicks, button_commands, modal_result;
    bool visible_after;
  };
  // Both -1 and 1 count as handled. In the last row the form is modal and the button's result is
  // 4, yet ModalResult stays 0 and the form stays visible.
  const Case cases[] = {
      {"menu command, not handled", true, 0, false, 1, 0, 0, true},
      {"menu command, handled", true, -1, false, 0, 0, 0, true},
      {"button click, not handled", false, 0, false, 0, 1, 0, true},
      {"button click, handled", false, 1, false, 0, 0, 0, true},
      {"modal button click, handled", false, 1, true, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen.clear();
    g_handle = c.handle;
    g_item_clicks = 0;
    button->Commands = 0;
    form.Modal(c.modal ? 1 : 0);
    const bool menu = c.menu;
    // BN_CLICKED is 0, so the button's wParam is just 120. What marks it as a control's command is
    // the handle in lParam, which is null for the menu.
    const WPARAM w = menu ? MAKEWPARAM(open.Command(), 0) : MAKEWPARAM(120, BN_CLICKED);
    const LPARAM l = menu ? 0 : reinterpret_cast<LPARAM>(button->Handle());
    const LRESULT result = SendMessageA(form.Handle(), WM_COMMAND, w, l);
    EXPECT_EQ(g_seen, (std::vector<Seen>{{menu ? open.Command() : 120, menu ? 0 : BN_CLICKED,
                                          menu ? nullptr : button->Handle()}}));
    EXPECT_EQ(g_item_clicks, c.item_clicks);
    EXPECT_EQ(button->Commands, c.button_commands);
    EXPECT_EQ(form.ModalResult(), c.modal_result);
    EXPECT_EQ(IsWindowVisible(form.Handle()) != 0, c.visible_after);
    if (c.handle) {
      EXPECT_EQ(result, 0);
    }
  }
  form.Modal(0);
  delete button;
}

// A raw control that answers the reflected notification with 42 and counts it.
int g_reflected = 0;
LRESULT CALLBACK NotifyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MSG_NOTIFY) {
    ++g_reflected;
    return 42;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(FormHooks, OnNotifyAnswersWhatItSetsWhenItHandles) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &NotifyingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CasementNotifying";
  RegisterClassA(&wc);
  TForm form;
  form.CreateWnd();
  HWND child = CreateWindowExA(0, "CasementNotifying", "", WS_CHILD, 0, 0, 10, 10, form.Handle(),
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  // Static, because a lambda without captures can still write to it.
  static NMHDR* s_header;
  form.OnNotify = [](TForm*, NMHDR* header, LRESULT* result, int* handled) {
    s_header = header;
    EXPECT_EQ(*result, 0);
    *result = 17;
    *handled = g_handle;
  };
  NMHDR nm{child, 7, static_cast<UINT>(NM_CLICK)};
  // With 0 the 17 set by the hook is dropped and the child's 42 comes back; with 1 the child is
  // never asked and 17 is the answer.
  for (int handle : {0, 1}) {
    g_handle = handle;
    g_reflected = 0;
    s_header = nullptr;
    const LRESULT result = SendMessageA(form.Handle(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(s_header, &nm);
    EXPECT_EQ(result, handle ? 17 : 42) << handle;
    EXPECT_EQ(g_reflected, handle ? 0 : 1) << handle;
  }
  // Without its header the notification reaches neither the hook nor a child.
  s_header = &nm;
  // The hook would overwrite s_header with its argument, so finding the earlier value afterwards
  // shows that it did not run.
  EXPECT_EQ(SendMessageA(form.Handle(), WM_NOTIFY, 7, 0), 0);
  EXPECT_EQ(s_header, &nm);
  DestroyWindow(child);
}

TEST(FormHooksLifetime, HooksMayDeleteTheForm) {
  for (bool notify : {false, true}) {
    SCOPED_TRACE(notify ? "OnNotify" : "OnCommand");
    auto* form = new TForm();
    form->CreateWnd();
    HWND window = form->Handle();
    TTestButton* button = AddButton(*form, 0, 130);
    // Neither hook touches the handled flag, so it is the deletion alone that has to stop further
    // handling. The button's count of 0 confirms that no command was passed on.
    form->OnCommand = [](TForm* sender, int, int, HWND, int*) { delete sender; };
    form->OnNotify = [](TForm* sender, NMHDR*, LRESULT*, int*) { delete sender; };
    // Created before the message is sent, since the form pointer must not be used once the hook
    // has run.
    TControlWatch watch(form);
    NMHDR nm{button->Handle(), 130, static_cast<UINT>(NM_CLICK)};
    if (notify)
      SendMessageA(window, WM_NOTIFY, 130, reinterpret_cast<LPARAM>(&nm));
    else
      SendMessageA(window, WM_COMMAND, MAKEWPARAM(130, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button->Handle()));
    EXPECT_FALSE(watch.Alive());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(button->Commands, 0);
    // Deleting the form destroyed the button's window, but the button object still belongs to the
    // test.
    delete button;
  }
}

}  // namespace
}  // namespace casement
