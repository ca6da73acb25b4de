// The run-time creation example of the README, through the one public include.
#include <gtest/gtest.h>

#include "casement.h"

using namespace casement;

TEST(ReadmeExample, RunTimeCreatedFormIsConfiguredThroughItsObject) {
  const int saved = RunTimeCreation;
  // The switch is a global that outlives this test, so it is on just for the one creation call and
  // put back before the first assertion that could leave the test early.
  RunTimeCreation = 1;
  HWND window = CreateWindowExA(WS_EX_APPWINDOW, "TForm", "Form", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  RunTimeCreation = saved;
  TControl* form = ControlFromHandle(window);
  ASSERT_NE(form, nullptr);
  form->Text("Run time creation");
  form->Color(RGB(255, 0, 0));
  form->Visible(SW_SHOWNORMAL);
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof(caption));
  EXPECT_STREQ(caption, "Run time creation");
  EXPECT_TRUE(IsWindowVisible(window));
  // The colour is read back from the brush itself: RGB(255, 0, 0) is 0x000000FF, red in the low
  // byte.
  LOGBRUSH brush{};
  ASSERT_TRUE(GetObjectA(form->BrushHandle(), sizeof(brush), &brush));
  EXPECT_EQ(brush.lbColor, RGB(255, 0, 0));
  DestroyWindow(window);  // frees the object
  // The handle is stale by now and serves only as a lookup key.
  EXPECT_EQ(ControlFromHandle(window), nullptr);
}
