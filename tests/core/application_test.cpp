// The application object: Run, ProcessMessages, title, help, MDI client, executable name and the
// file-name helpers.
#include <gtest/gtest.h>

#include <vector>

#include "core/application.h"
#include "core/file_name.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

// Record keeps copies here, so the test can look at the messages after Run has returned.
std::vector<TMessage> g_seen;
void Record(TMessage* m) {
  g_seen.push_back(*m);
}

constexpr UINT kAnswer = WM_APP + 5;
// The answer 1234 differs from the usual 0 of default processing, so finding it in a record proves
// that the result came from this procedure.
LRESULT CALLBACK AnsweringProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return m == kAnswer ? 1234 : DefWindowProcA(w, m, wp, lp);
}

}  // namespace

// Everything is posted before Run starts. The queue hands out WM_QUIT only after the other posted
// messages, so Run dispatches all three and then returns by itself.
TEST(Application, RunReportsEachDispatchAndEndsWithTheExitCode) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = AnsweringProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CasementTestAnswer";
  RegisterClassExA(&wc);
  HWND raw = CreateWindowExA(0, "CasementTestAnswer", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  TForm form;
  form.CreateWnd();
  // Clears out what making the windows left in the queue, which would otherwise add to the three
  // expected records.
  PumpPending();

  g_seen.clear();
  Application.OnMessage = Record;
  PostMessageA(raw, kAnswer, 1, 2);
  PostMessageA(form.Handle(), WM_APP + 6, 3, 4);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 7, 5, 6);
  PostQuitMessage(7);
  Application.Run();
  // Unhooked before the first assertion, as a failing ASSERT leaves the test at once and later
  // tests would still call Record.
  Application.OnMessage = nullptr;

  // WM_QUIT ends the loop without being reported.
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].Wnd, raw);
  EXPECT_EQ(g_seen[0].Msg, kAnswer);
  EXPECT_EQ(g_seen[0].WParam, 1u);
  EXPECT_EQ(g_seen[0].LParam, 2);
  // The result is already known, so OnMessage is called after the dispatch and not before it.
  EXPECT_EQ(g_seen[0].Result, 1234);
  EXPECT_EQ(g_seen[0].Sender, nullptr);  // a window of another class
  EXPECT_EQ(g_seen[1].Sender, &form);
  EXPECT_EQ(g_seen[2].Wnd, nullptr);
  EXPECT_EQ(g_seen[2].Sender, nullptr);  // a thread message
  // The exit code given to PostQuitMessage ends up in the result of LastMessage.
  EXPECT_EQ(LastMessage.Result, 7);
  DestroyWindow(raw);
}

TEST(Application, ProcessMessagesHandlesAtMostOneMessage) {
  PumpPending();
  Application.ProcessMessages();  // empty queue: returns at once
  TForm form;
  form.CreateWnd();
  PumpPending();
  int resized = 0;
  // The handler captures nothing, so it reaches the local count through this static pointer.
  static int* counter;
  counter = &resized;
  form.OnResize = [](TForm*) { ++*counter; };
  // Posted by hand, the two messages stay separate in the queue, so each call below can raise the
  // count by just one.
  PostMessageA(form.Handle(), WM_SIZE, 0, 0);
  PostMessageA(form.Handle(), WM_SIZE, 0, 0);
  Application.ProcessMessages();
  EXPECT_EQ(resized, 1);
  Application.ProcessMessages();
  EXPECT_EQ(resized, 2);
  // A windowless WM_QUIT is dropped.
  PostQuitMessage(3);
  Application.ProcessMessages();
  MSG msg;
  // The quit message must be gone for good: left or posted again, it would turn up here and end
  // the next message loop.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The handle stays null because setting it has no effect, and without it a title is not kept. The
// help file is stored all the same and can be emptied again.
TEST(Application, TitleAndHelpNeedAHandle) {
  EXPECT_EQ(Application.Handle(), nullptr);
  Application.Handle(reinterpret_cast<HWND>(1));  // ignored
  EXPECT_EQ(Application.Handle(), nullptr);
  Application.Title("ignored");
  EXPECT_EQ(Application.Title(), "");
  Application.HelpFile("help.hlp");
  EXPECT_EQ(Application.HelpFile(), "help.hlp");
  Application.HelpFile("");
  EXPECT_EQ(Application.HelpFile(), "");
  EXPECT_EQ(TApplication::TypeName(), "TApplication");
}

// Letters, digits, spaces and underscores pass, and so does an empty topic. Each refused topic
// holds a quote, parenthesis, semicolon, backslash, backquote or line break.
TEST(Application, HelpJumpRefusesTopicsThatCouldAddMacros) {
  const struct {
    const char* topic;
    bool accepted;
  } cases[] = {{"plain_topic", true},
               {"Topic 12", true},
               {"", true},
               {"a\")ExecProgram(\"calc", false},
               {"a;b", false},
               {"a(b", false},
               {"a)b", false},
               {"a\\", false},
               {"a`b'", false},
               {"line\nbreak", false}};
  for (const auto& c : cases) EXPECT_EQ(Application.HelpJump(c.topic), c.accepted) << c.topic;
}

TEST(Application, MdiClientComesFromATMDIFormFrame) {
  // Taken before any form of this test exists, so the check on the plain form does not depend on
  // what the answer was at the start.
  HWND before = Application.MDIClient();
  TForm plain;
  plain.CreateWnd();
  EXPECT_EQ(Application.MDIClient(), before);
  TForm frame;
  frame.CreateWnd();
  // The window has already been made, so this changes the name in the object alone.
  frame.ClassName("TMDIForm");  // the name the search looks for; the window class is "TForm"
  TControl client("MDIClient", "", "", 0, 0, 100, 100, WS_CHILD, 0, nullptr);
  client.Parent(&frame);
  EXPECT_EQ(Application.MDIClient(), client.Handle());
  client.DestroyWnd();
}

TEST(Application, ExeNameIsTheBareProgramName) {
  // Neither folder nor extension is included. The expected text is the test program's own name, so
  // renaming the program means changing it here.
  EXPECT_EQ(Application.ExeName(), "core_tests");
}

TEST(FileNames, HelperTable) {
  // The folder comes without its closing backslash, and a path ending in one has an empty name. An
  // extension is cut to the dot and three characters, so "b.html" gives ".htm".
  const struct {
    const char* path;
    const char* name;
    const char* folder;
    const char* ext;
  } cases[] = {
      {"C:\\a\\b.txt", "b.txt", "C:\\a", ".txt"},
      {"b.txt", "b.txt", "", ".txt"},
      {"b.html", "b.html", "", ".htm"},
      {"C:\\dir\\", "", "C:\\dir", ""},
      {"noext", "noext", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(FilePathPart(c.path), c.folder) << c.path;
    EXPECT_EQ(FileExtPart(c.path), c.ext) << c.path;
  }
  // The new extension may come with or without its dot, and an empty one removes the old. Only the
  // last extension is replaced, so "a.b.c" with "x" gives "a.b.x", and an empty path stays empty.
  const struct {
    const char* path;
    const char* ext;
    const char* result;
  } replace[] = {
      {"b.txt", "ini", "b.ini"}, {"b.txt", ".ini", "b.ini"}, {"b", "", "b"}, {"b.txt", "", "b"},
      {"b", "cfg", "b.cfg"},     {"a.b.c", "x", "a.b.x"},    {"", "ini", ""}};
  for (const auto& r : replace) EXPECT_EQ(ReplaceFileExt(r.path, r.ext), r.result) << r.path;
}
