// The form's button rules with the library's own TButton: a click ends a modal loop with the
// button's "ModalResult", Tab and space reach the active button.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/button.h"
#include "forms/form.h"

namespace casement {
namespace {

int g_clicks = 0;
HWND g_form_window = nullptr;
BOOL g_form_visible_at_click = -1;

TButton* AddButton(TForm& form, INT_PTR result) {
  auto* button = new TButton();
  button->Parent(&form);
  if (result) SetPropA(button->Handle(), "ModalResult", reinterpret_cast<HANDLE>(result));
  button->OnClick = [](TButton*) {
    ++g_clicks;
    g_form_visible_at_click = IsWindowVisible(g_form_window);
  };
  return button;
}

TEST(FormButton, ClickedButtonEndsShowModalWithItsResult) {
  static HWND s_button;
  TForm form;
  form.CreateWnd();
  g_form_window = form.Handle();
  TButton* button = AddButton(form, 2);
  s_button = button->Handle();
  g_clicks = 0;
  form.OnTimer = [](TForm* f, WPARAM, LPARAM) {
    KillTimer(f->Handle(), 1);
    PostMessageA(s_button, BM_CLICK, 0, 0);
  };
  SetTimer(form.Handle(), 1, 1, nullptr);
  EXPECT_EQ(form.ShowModal(), 2);
  // Action 1 destroyed the form's window, and the button's with it, before its MSG_COMMAND.
  EXPECT_FALSE(IsWindow(form.Handle()));
  EXPECT_EQ(g_clicks, 0);
  delete button;
}

TEST(FormButton, HiddenModalFormStillLetsTheButtonHearOfItsClick) {
  static HWND s_button;
  TForm form;
  form.CreateWnd();
  form.OnClose = [](TForm*, int* action) { *action = 3; };
  g_form_window = form.Handle();
  TButton* button = AddButton(form, 7);
  s_button = button->Handle();
  g_clicks = 0;
  form.OnTimer = [](TForm* f, WPARAM, LPARAM) {
    KillTimer(f->Handle(), 1);
    PostMessageA(s_button, BM_CLICK, 0, 0);
  };
  SetTimer(form.Handle(), 1, 1, nullptr);
  EXPECT_EQ(form.ShowModal(), 7);
  EXPECT_EQ(g_clicks, 1);
  EXPECT_EQ(g_form_visible_at_click, FALSE);  // the form closed first
  // Outside a modal loop the same click only raises OnClick.
  form.Visible(SW_SHOWNORMAL);
  form.ModalResult(0);
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(g_clicks, 2);
  EXPECT_EQ(form.ModalResult(), 0);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  delete button;
}

TEST(FormButton, SpaceClicksTheActiveButton) {
  TForm form;
  form.CreateWnd();
  form.Visible(SW_SHOWNORMAL);
  g_form_window = form.Handle();
  TButton* button = AddButton(form, 0);
  form.ActiveControl(button);
  g_clicks = 0;
  SendMessageA(form.Handle(), WM_CHAR, VK_SPACE, 0);
  EXPECT_EQ(g_clicks, 1);
  delete button;
}

}  // namespace
}  // namespace casement
