// The README's example "A form with an edit and a label", built as it stands there (its main
// renamed) and run as a user would: Alt+N into the edit, a name typed, the caption following,
// the form closed, exit code 0. A second test checks that the code here is the README's, line
// for line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/pump.h"

#define main ReadmeEditAndLabelExample
// --- README example begin
#include "casement.h"

using namespace casement;

void NameChanged(TEdit* sender) {
  sender->Parent()->Text("Hello, " + sender->Text());
}

int main() {
  TForm form;
  form.Text("Hello");
  form.Width(300);
  form.Height(100);
  form.MainForm(1);      // closing it ends Application.Run
  form.Parent(nullptr);  // a top-level window

  TLabel label;
  label.Text("&Name:");
  label.Left(10);
  label.Top(14);
  label.Parent(&form);

  TEdit name;
  name.Left(70);
  name.Top(10);
  name.Width(200);
  name.CueBanner("your name");
  name.OnChange = &NameChanged;
  name.Parent(&form);
  label.FocusControl(&name);  // Alt+N

  form.Visible(SW_SHOWNORMAL);
  Application.Run();
  return 0;
}
// --- README example end
#undef main

namespace {

// What the user saw, step by step, from inside the example's message loop.
struct Seen {
  int step = 0;
  bool edit_focused = false;
  std::string caption;
  std::string label;
} g_seen;

HWND ExampleForm() {
  return FindWindowA("TForm", nullptr);
}

// One step per tick of a thread timer, which the example's Application.Run dispatches.
void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND form = ExampleForm();
  HWND edit = form ? FindWindowExA(form, nullptr, "TEdit", nullptr) : nullptr;
  HWND label = form ? FindWindowExA(form, nullptr, "TLabel", nullptr) : nullptr;
  if (!edit || !label) return;
  char text[64] = {};
  switch (g_seen.step++) {
    case 0:
      SetForegroundWindow(form);
      SetActiveWindow(form);
      ::SetFocus(form);
      GetWindowTextA(label, text, sizeof(text));
      g_seen.label = text;
      // Alt+N, as the keyboard hands it to the focused window.
      PostMessageA(GetFocus(), WM_SYSCHAR, 'n', 0x20000001);
      break;
    case 1:
      g_seen.edit_focused = GetFocus() == edit;
      for (char c : std::string("Ada")) PostMessageA(GetFocus(), WM_CHAR, c, 1);
      break;
    case 2:
      GetWindowTextA(form, text, sizeof(text));
      g_seen.caption = text;
      KillTimer(nullptr, timer);
      PostMessageA(form, WM_CLOSE, 0, 0);
      break;
  }
}

// The file beside this one's folder, in the form this program opens (a Unix path under Wine).
std::string SourceFile(const std::string& relative) {
  std::string here = __FILE__;
  const std::string tail = "tests/controls/readme_example_test.cpp";
  std::string root = here.substr(0, here.size() - tail.size());
  if (!root.empty() && root[0] == '/') root = "Z:" + root;
  return root + relative;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text between the first line holding `begin` (after it) and the next line holding `end`.
std::string Between(const std::string& text, const std::string& begin, const std::string& end) {
  size_t from = text.find(begin);
  if (from == std::string::npos) return "<no " + begin + ">";
  from = text.find('\n', from) + 1;
  const size_t to = text.find(end, from);
  if (to == std::string::npos) return "<no " + end + ">";
  return text.substr(from, text.rfind('\n', to) + 1 - from);
}

}  // namespace

TEST(ReadmeExample, EditAndLabelFormRunsAsAUserWouldUseIt) {
  ASSERT_EQ(ExampleForm(), nullptr);
  g_seen = Seen{};
  ASSERT_NE(SetTimer(nullptr, 0, 50, &Drive), 0u);
  EXPECT_EQ(ReadmeEditAndLabelExample(), 0);
  EXPECT_EQ(g_seen.step, 3);
  EXPECT_EQ(g_seen.label, "&Name:");
  EXPECT_TRUE(g_seen.edit_focused);
  EXPECT_EQ(g_seen.caption, "Hello, Ada");
  EXPECT_EQ(ExampleForm(), nullptr);
}

TEST(ReadmeExample, CodeIsTheReadmes) {
  const std::string readme = ReadFile(SourceFile("README.md"));
  const std::string section =
      readme.substr(std::min(readme.size(), readme.find("### A form with an edit and a label")));
  const std::string ours = ReadFile(SourceFile("tests/controls/readme_example_test.cpp"));
  EXPECT_EQ(Between(section, "```cpp", "```"),
            Between(ours, "// --- README example begin", "// --- README example end"));
}
