// TStatusBar against the real "msctls_statusbar32" class: defaults, panels and simple text read
// back from the control, the size grip, its place at the bottom of a resized form, run-time
// creation, and the events of real clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/status_bar.h"
#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

// The control's parts as "text:right edge" joined by '|' (SB_GETPARTS, SB_GETTEXTA).
std::string PartsOf(HWND bar) {
  int edges[256] = {};
  const int parts =
      static_cast<int>(SendMessageA(bar, SB_GETPARTS, 256, reinterpret_cast<LPARAM>(edges)));
  std::string out;
  for (int i = 0; i < parts; ++i) {
    char text[256] = {};
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (i) out += '|';
    out += std::string(text) + ":" + std::to_string(edges[i]);
  }
  return out;
}

// The object's panels in the same form: "text:width".
std::string PanelsOf(TStatusBar& bar) {
  std::string out;
  for (int i = 0; i < bar.PanelCount(); ++i) {
    if (i) out += '|';
    out += bar.PanelText(i) + ":" + std::to_string(bar.PanelWidth(i));
  }
  return out;
}

bool IsSimple(HWND bar) {
  return SendMessageA(bar, SB_ISSIMPLE, 0, 0) != 0;
}

int g_clicks = 0;
int g_double_clicks = 0;
TStatusBar* g_sender = nullptr;

void CountClick(TStatusBar* sender) {
  ++g_clicks;
  g_sender = sender;
}

void CountDoubleClick(TStatusBar* sender) {
  ++g_double_clicks;
  g_sender = sender;
}

void DeleteSender(TStatusBar* sender) {
  ++g_clicks;
  delete sender;
}

void DestroySenderWindow(TStatusBar* sender) {
  ++g_clicks;
  DestroyWindow(sender->Handle());
}

// A click of the left button in the middle of the bar, as the system delivers it: the control
// sends its notification to the form, which reflects it back.
void Click(HWND bar, UINT message) {
  RECT r{};
  GetClientRect(bar, &r);
  const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  if (message == WM_LBUTTONDBLCLK) SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(bar, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
}

}  // namespace

TEST(StatusBar, ConstructorDefaults) {
  TStatusBar bar;
  EXPECT_EQ(bar.ClassName(), "TStatusBar");
  EXPECT_EQ(bar.ClassAncestor(), "msctls_statusbar32");
  EXPECT_EQ(TStatusBar::TypeName(), "TStatusBar");
  EXPECT_EQ(bar.Style(), static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP));
  EXPECT_EQ(bar.Align(), 4);
  EXPECT_EQ(bar.SizeGrip(), -1);
  EXPECT_EQ(bar.SimplePanel(), 0);
  EXPECT_EQ(bar.SimpleText(), "");
  EXPECT_EQ(bar.PanelCount(), 0);
  EXPECT_EQ(bar.Visible(), 1);
  EXPECT_EQ(bar.Enabled(), 1);
  EXPECT_EQ(bar.TabStop(), 0);
  EXPECT_EQ(bar.Font.Name(), "Tahoma");
  EXPECT_EQ(bar.OnClick, nullptr);
  EXPECT_EQ(bar.OnDblClick, nullptr);
  EXPECT_EQ(bar.Handle(), nullptr);
}

// Each sequence of panel operations, done before the window exists and after, leaves the same
// parts in the control, and the object reads them back.
TEST(StatusBar, PanelOperationsReachTheControlBeforeAndAfterTheWindow) {
  const struct {
    const char* name;
    std::function<void(TStatusBar&)> ops;
    const char* parts;   // in the control
    const char* panels;  // read through the object
  } cases[] = {
      {"none", [](TStatusBar&) {}, ":-1", ""},
      {"three",
       [](TStatusBar& b) { b.AddPanel("a", 50), b.AddPanel("b", 80), b.AddPanel("c", -1); },
       "a:50|b:130|c:-1", "a:50|b:80|c:-1"},
      {"negative width reaches the edge",
       [](TStatusBar& b) { b.AddPanel("a", 40), b.AddPanel("b", -7); }, "a:40|b:-1", "a:40|b:-1"},
      {"texts and widths changed",
       [](TStatusBar& b) {
         b.AddPanel("a", 50), b.AddPanel("b", 80);
         b.PanelText(0, "first");
         b.PanelWidth(1, 20);
         b.PanelWidth(0, 10);
       },
       "first:10|b:30", "first:10|b:20"},
      {"middle deleted",
       [](TStatusBar& b) {
         b.AddPanel("a", 10), b.AddPanel("b", 20), b.AddPanel("c", 30);
         b.DeletePanel(1);
       },
       "a:10|c:40", "a:10|c:30"},
      {"last deleted", [](TStatusBar& b) { b.AddPanel("a", 10), b.DeletePanel(0); }, ":-1", ""},
      {"cleared, then one",
       [](TStatusBar& b) {
         b.AddPanel("a", 10), b.AddPanel("b", 20);
         b.ClearPanels();
         b.AddPanel("x", 5);
       },
       "x:5", "x:5"},
      {"out of range changes nothing",
       [](TStatusBar& b) {
         b.AddPanel("a", 10);
         b.PanelText(1, "no"), b.PanelText(-1, "no");
         b.PanelWidth(1, 99), b.PanelWidth(-1, 99);
         b.DeletePanel(1), b.DeletePanel(-1);
       },
       "a:10", "a:10"},
  };
  for (const auto& c : cases) {
    for (bool before : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (before ? ", before the window" : ", after"));
      ShownForm form;
      TStatusBar bar;
      if (before) c.ops(bar);
      bar.Parent(form.get());
      ASSERT_NE(bar.Handle(), nullptr);
      if (!before) c.ops(bar);
      EXPECT_EQ(PartsOf(bar.Handle()), c.parts);
      EXPECT_EQ(PanelsOf(bar), c.panels);
      EXPECT_FALSE(IsSimple(bar.Handle()));
    }
  }
}

TEST(StatusBar, OutOfRangeReadsGiveEmptyAndMinusOne) {
  TStatusBar bar;
  bar.AddPanel("a", 10);
  for (int i : {-1, 1, 1000}) {
    EXPECT_EQ(bar.PanelText(i), "") << i;
    EXPECT_EQ(bar.PanelWidth(i), -1) << i;
  }
  ShownForm form;
  bar.Parent(form.get());
  EXPECT_EQ(bar.PanelText(1), "");
  EXPECT_EQ(bar.PanelWidth(1), -1);
  EXPECT_EQ(bar.PanelText(0), "a");
}

TEST(StatusBar, MorePanelsThanTheControlTakesAreRefused) {
  ShownForm form;
  TStatusBar bar;
  bar.Parent(form.get());
  for (int i = 0; i < TStatusBar::kMaxPanels; ++i) ASSERT_EQ(bar.AddPanel("p", 2), i);
  EXPECT_EQ(bar.AddPanel("one too many", 2), -1);
  EXPECT_EQ(bar.PanelCount(), TStatusBar::kMaxPanels);
  int edges[TStatusBar::kMaxPanels + 1] = {};
  EXPECT_EQ(SendMessageA(bar.Handle(), SB_GETPARTS, TStatusBar::kMaxPanels + 1,
                         reinterpret_cast<LPARAM>(edges)),
            TStatusBar::kMaxPanels);
  EXPECT_EQ(edges[TStatusBar::kMaxPanels - 1], 2 * TStatusBar::kMaxPanels);
}

// Simple mode shows the simple text and gives it back; leaving it shows the panels again, both
// kept, whether written before the window or after.
TEST(StatusBar, SimplePanelAndSimpleTextBeforeAndAfterTheWindow) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before the window" : "after");
    ShownForm form;
    TStatusBar bar;
    auto write = [&bar] {
      bar.AddPanel("left", 60);
      bar.AddPanel("right", -1);
      bar.SimpleText("working");
      bar.SimplePanel(1);
    };
    if (before) write();
    bar.Parent(form.get());
    if (!before) write();
    EXPECT_TRUE(IsSimple(bar.Handle()));
    EXPECT_EQ(bar.SimplePanel(), -1);
    char text[64] = {};
    SendMessageA(bar.Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "working");
    EXPECT_EQ(bar.SimpleText(), "working");
    // Panels read while the control shows the simple text are the object's.
    EXPECT_EQ(bar.PanelText(0), "left");
    bar.SimpleText("done");
    SendMessageA(bar.Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "done");

    bar.SimplePanel(0);
    EXPECT_FALSE(IsSimple(bar.Handle()));
    EXPECT_EQ(bar.SimplePanel(), 0);
    EXPECT_EQ(PartsOf(bar.Handle()), "left:60|right:-1");
    EXPECT_EQ(bar.SimpleText(), "done");
    // The simple text was kept by the control too.
    SendMessageA(bar.Handle(), SB_SIMPLE, TRUE, 0);
    EXPECT_EQ(bar.SimpleText(), "done");
  }
}

// SizeGrip writes SBARS_SIZEGRIP and re-creates the window, which gets every property again and
// stays the object's.
TEST(StatusBar, SizeGripRecreatesTheWindowKeepingItsProperties) {
  ShownForm form;
  TStatusBar bar;
  bar.SizeGrip(0);
  EXPECT_EQ(bar.Style() & SBARS_SIZEGRIP, 0u);
  bar.AddPanel("a", 30);
  bar.AddPanel("b", -1);
  bar.SimpleText("simple");
  bar.Parent(form.get());
  const HWND first = bar.Handle();
  EXPECT_EQ(GetWindowLongA(first, GWL_STYLE) & SBARS_SIZEGRIP, 0);

  bar.SizeGrip(-1);
  const HWND second = bar.Handle();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(bar.SizeGrip(), -1);
  EXPECT_NE(GetWindowLongA(second, GWL_STYLE) & SBARS_SIZEGRIP, 0);
  EXPECT_EQ(ControlFromHandle(second), &bar);
  EXPECT_EQ(form->IndexOf(&bar), 0);
  EXPECT_EQ(PartsOf(second), "a:30|b:-1");
  EXPECT_EQ(SendMessageA(second, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(bar.Font.Handle()));
  SendMessageA(second, SB_SIMPLE, TRUE, 0);
  EXPECT_EQ(bar.SimpleText(), "simple");
  // The same value again re-creates nothing.
  bar.SizeGrip(1);
  EXPECT_EQ(bar.Handle(), second);
}

// The form resized by SetWindowPos (a real WM_SIZE and the form's Realign): the bar lies along
// the bottom of the client area at the control's own height, and a client-aligned list view
// fills exactly the rest.
TEST(StatusBar, StaysAtTheBottomOfAResizedFormWithAListViewAbove) {
  ShownForm form;
  TListView list;
  list.Align(5);
  list.Parent(form.get());
  TStatusBar bar;
  bar.AddPanel("ready", 100);
  bar.Parent(form.get());
  ASSERT_NE(bar.Handle(), nullptr);
  for (const SIZE size : {SIZE{500, 400}, SIZE{320, 260}, SIZE{640, 300}}) {
    SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
    SetWindowPos(form.Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(form.Handle(), &client);
    const RECT b = RectInParent(bar.Handle());
    const int height = b.bottom - b.top;
    EXPECT_GT(height, 10);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, client.right);
    EXPECT_EQ(b.bottom, client.bottom);
    const RECT l = RectInParent(list.Handle());
    EXPECT_EQ(l.left, 0);
    EXPECT_EQ(l.top, 0);
    EXPECT_EQ(l.right, client.right);
    EXPECT_EQ(l.bottom, b.top);
    EXPECT_EQ(bar.Height(), height);
    EXPECT_EQ(bar.Top(), b.top);
  }
}

// A bigger font makes the bar higher at once; the parent's layout follows from the queue.
TEST(StatusBar, FontChangeMakesTheBarHigherAndTheParentLaysOutAgain) {
  ShownForm form;
  TListView list;
  list.Align(5);
  list.Parent(form.get());
  TStatusBar bar;
  bar.Parent(form.get());
  const int before = bar.Height();
  bar.Font.Size(20);
  EXPECT_EQ(SendMessageA(bar.Handle(), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(bar.Font.Handle()));
  const int after = bar.Height();
  EXPECT_GT(after, before);
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(RectInParent(bar.Handle()).bottom, client.bottom);
  EXPECT_TRUE(
      PumpUntil([&] { return RectInParent(list.Handle()).bottom == client.bottom - after; }));
}

TEST(StatusBar, RunTimeCreationGivesALiveBarAtTheBottom) {
  RunTimeCreationScope on;
  ShownForm form;
  TListView list;
  list.Align(5);
  list.Parent(form.get());
  HWND window = CreateChild("TStatusBar", form.Handle());
  ASSERT_NE(window, nullptr);
  auto* bar = static_cast<TStatusBar*>(ControlFromHandle(window));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Handle(), window);
  EXPECT_EQ(bar->Parent(), form.get());
  EXPECT_EQ(bar->Align(), 4);
  EXPECT_EQ(bar->PopupMenu.Window(), window);
  EXPECT_EQ(bar->Font.ParentWindow(), window);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(bar->Font.Handle()));
  RECT client{};
  GetClientRect(form.Handle(), &client);
  const RECT b = RectInParent(window);
  EXPECT_EQ(b.bottom, client.bottom);
  EXPECT_EQ(b.right, client.right);
  EXPECT_EQ(RectInParent(list.Handle()).bottom, b.top);
  // The object works the control.
  bar->AddPanel("one", 40);
  bar->AddPanel("two", -1);
  EXPECT_EQ(PartsOf(window), "one:40|two:-1");
  bar->SimplePanel(-1);
  EXPECT_TRUE(IsSimple(window));
  DestroyWindow(window);
  EXPECT_EQ(form->ControlCount(), 1);
}

// Real clicks: the control notifies the form (NM_CLICK, NM_DBLCLK, NM_RCLICK), which reflects the
// notification to the bar.
TEST(StatusBar, ClicksRaiseTheirEvents) {
  const struct {
    UINT message;
    int clicks, doubleClicks;
  } cases[] = {{WM_LBUTTONUP, 1, 0}, {WM_LBUTTONDBLCLK, 0, 1}, {WM_RBUTTONUP, 0, 0}};
  ShownForm form;
  TStatusBar bar;
  bar.Parent(form.get());
  bar.OnClick = &CountClick;
  bar.OnDblClick = &CountDoubleClick;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    g_clicks = g_double_clicks = 0;
    g_sender = nullptr;
    Click(bar.Handle(), c.message);
    EXPECT_EQ(g_clicks, c.clicks);
    EXPECT_EQ(g_double_clicks, c.doubleClicks);
    if (c.clicks || c.doubleClicks) {
      EXPECT_EQ(g_sender, &bar);
    }
  }
}

// The form reflects a notification to the bar only while the bar's handler for it is set; the
// others answer 0 without reaching the bar.
TEST(StatusBar, OnlyNotificationsWithAHandlerAreReflected) {
  const struct {
    const char* name;
    UINT code;
    bool click, doubleClick;
    int reflected, clicks, doubleClicks;
  } cases[] = {
      {"NM_CLICK without handlers", static_cast<UINT>(NM_CLICK), false, false, 0, 0, 0},
      {"NM_CLICK with OnDblClick only", static_cast<UINT>(NM_CLICK), false, true, 0, 0, 0},
      {"NM_CLICK with OnClick", static_cast<UINT>(NM_CLICK), true, false, 1, 1, 0},
      {"NM_DBLCLK with OnDblClick", static_cast<UINT>(NM_DBLCLK), false, true, 1, 0, 1},
      {"NM_RCLICK with both", static_cast<UINT>(NM_RCLICK), true, true, 0, 0, 0},
  };
  ShownForm form;
  TStatusBar bar;
  bar.Parent(form.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar.OnClick = c.click ? &CountClick : nullptr;
    bar.OnDblClick = c.doubleClick ? &CountDoubleClick : nullptr;
    g_clicks = g_double_clicks = 0;
    NMHDR header{bar.Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(bar.Handle())), c.code};
    MessageRecorder recorder;
    EXPECT_EQ(SendMessageA(form->Handle(), WM_NOTIFY, header.idFrom,
                           reinterpret_cast<LPARAM>(&header)),
              0);
    EXPECT_EQ(recorder.Count(bar.Handle(), MSG_NOTIFY), c.reflected);
    EXPECT_EQ(g_clicks, c.clicks);
    EXPECT_EQ(g_double_clicks, c.doubleClicks);
  }
}

// A handler frees its own bar, made by code or at run time, from each event.
TEST(StatusBarLifetime, HandlerMayFreeItsOwnBar) {
  for (UINT message : {static_cast<UINT>(WM_LBUTTONUP), static_cast<UINT>(WM_LBUTTONDBLCLK)}) {
    for (bool runTime : {false, true}) {
      SCOPED_TRACE(std::to_string(message) + (runTime ? " run time" : " by code"));
      ShownForm form;
      TStatusBar* bar = nullptr;
      if (runTime) {
        RunTimeCreationScope on;
        bar = static_cast<TStatusBar*>(ControlFromHandle(CreateChild("TStatusBar", form.Handle())));
      } else {
        bar = new TStatusBar();
        bar->Parent(form.get());
      }
      ASSERT_NE(bar, nullptr);
      void (*handler)(TStatusBar*) = runTime ? &DestroySenderWindow : &DeleteSender;
      bar->OnClick = handler;
      bar->OnDblClick = handler;
      const HWND window = bar->Handle();
      TControlWatch watch(bar);
      g_clicks = 0;
      Click(window, message);
      EXPECT_EQ(g_clicks, 1);
      EXPECT_FALSE(watch.Alive());
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(form->ControlCount(), 0);
      EXPECT_TRUE(HeapsValid());
    }
  }
}

// The layout that follows a font change runs from the queue: a handler of a sibling resized by
// it may free the bar.
TEST(StatusBarLifetime, LayoutAfterAFontChangeMayFreeTheBar) {
  ShownForm form;
  auto* sibling = new TForm();
  sibling->Style(WS_CHILD | WS_VISIBLE);
  sibling->ExStyle(0);
  sibling->Align(5);
  sibling->Parent(form.get());
  sibling->Visible(-1);
  static TStatusBar* victim = nullptr;
  victim = new TStatusBar();
  victim->Parent(form.get());
  sibling->OnResize = [](TForm*) {
    delete victim;
    victim = nullptr;
  };
  TControlWatch watch(victim);
  victim->Font.Size(24);
  EXPECT_TRUE(PumpUntil([&] { return !watch.Alive(); }));
  sibling->OnResize = nullptr;
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_TRUE(HeapsValid());
  delete sibling;
}
