// Library operations that run event handlers, with a handler that frees its own form or another
// one: nothing may touch the freed object afterwards. Each case checks that the handler ran, that
// the links left behind are clean, and that every heap is intact (a write into a freed block
// makes HeapValidate fail and Wine print the err:heap line that fails the run).
#include <gtest/gtest.h>

#include <memory>

#include "core/control_watch.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_box_catcher.h"

using namespace casement;
using namespace casement_test;

namespace {

// The freeing handler: once armed, it frees g_victim (its own form when that is null) and
// disarms itself.
bool g_armed = false;
int g_freed = 0;
TForm* g_victim = nullptr;

void FreeVictim(TForm* sender) {
  if (!g_armed) return;
  g_armed = false;
  ++g_freed;
  delete (g_victim ? g_victim : sender);
}

// Arms the handler for one case and disarms it whatever the case did.
struct Armed {
  explicit Armed(TForm* victim = nullptr) {
    g_armed = true;
    g_freed = 0;
    g_victim = victim;
  }
  ~Armed() {
    g_armed = false;
    g_victim = nullptr;
  }
};

TForm* NewChild(int align = 0) {
  auto* form = new TForm();
  form->Style(WS_CHILD | WS_VISIBLE);
  form->ExStyle(0);
  form->Visible(-1);
  form->Align(align);
  return form;
}

}  // namespace

// CreateWnd sends MSG_LINKED (OnCreate), shows the window and realigns the parent (the moves run
// OnResize); the creation call itself sends a child's first WM_SIZE, the first showing a top-level
// window's.
TEST(HandlerFreesItsFormLifetime, CreateWndStopsAfterTheHandler) {
  enum When { kOnCreate, kFirstResize, kParentRealign };
  struct Case {
    const char* name;
    bool child;
    When when;
  } cases[] = {
      {"top-level form, OnCreate", false, kOnCreate},
      {"top-level form, WM_SIZE of its first showing", false, kFirstResize},
      {"child form, OnCreate", true, kOnCreate},
      {"child form, WM_SIZE of the creation call", true, kFirstResize},
      {"client-aligned child, moved by the parent's Realign", true, kParentRealign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm parent;
    parent.CreateWnd();
    ASSERT_NE(parent.Handle(), nullptr);
    TForm* form = c.child ? NewChild(c.when == kParentRealign ? 5 : 0) : new TForm();
    if (!c.child) form->Visible(-1);
    if (c.when == kOnCreate) {
      form->OnCreate = FreeVictim;
    } else if (c.when == kFirstResize) {
      form->OnResize = FreeVictim;
    } else {
      // Armed only once the window is linked: the first move after MSG_LINKED frees it.
      form->OnCreate = [](TForm*) { g_armed = true; };
      form->OnResize = FreeVictim;
    }
    Armed armed;
    if (c.when == kParentRealign) g_armed = false;
    TControlWatch watch(form);
    if (c.child)
      form->Parent(&parent);
    else
      form->CreateWnd();
    EXPECT_EQ(g_freed, 1);
    EXPECT_FALSE(watch.Alive());
    EXPECT_EQ(parent.ControlCount(), 0);
    EXPECT_EQ(CreatingControl, nullptr);
    EXPECT_TRUE(HeapsValid());
  }
}

namespace {

// Run-time creation: the object does not exist before the window's first message, so a hook
// gives it its OnCreate when MSG_LINKED is on its way.
void (*g_on_create)(TForm*) = nullptr;

LRESULT CALLBACK GiveOnCreate(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == MSG_LINKED && CreatingControl &&
      CreatingControl->Handle() == cwp->hwnd)
    static_cast<TForm*>(CreatingControl)->OnCreate = g_on_create;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST(HandlerFreesItsFormLifetime, RunTimeCreationStopsAfterOnCreate) {
  struct Case {
    const char* name;
    bool child;
    void (*on_create)(TForm*);
  } cases[] = {
      {"top-level, OnCreate deletes the form", false, FreeVictim},
      {"child, OnCreate deletes the form", true, FreeVictim},
      {"top-level, OnCreate destroys the window", false,
       [](TForm* f) {
         ++g_freed;
         DestroyWindow(f->Handle());
       }},
      {"child, OnCreate destroys the window", true,
       [](TForm* f) {
         ++g_freed;
         DestroyWindow(f->Handle());
       }},
  };
  RunTimeCreationScope on;
  ErrorBoxCatcher boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = CreateFormWindow();
    ASSERT_NE(top, nullptr);
    TControl* parent = ControlFromHandle(top);
    Armed armed;
    g_on_create = c.on_create;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, GiveOnCreate, nullptr, GetCurrentThreadId());
    HWND window = c.child ? CreateChildFormWindow(top, 0, 0, 50, 50) : CreateFormWindow();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(g_freed, 1);
    EXPECT_FALSE(window && IsWindow(window));
    EXPECT_EQ(parent->ControlCount(), 0);
    EXPECT_EQ(CreatingControl, nullptr);
    EXPECT_TRUE(HeapsValid());
    DestroyWindow(top);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Setters and operations whose messages run OnResize on a coded child form (made 10 x 10 first,
// so that every move or frame change resizes it).
TEST(HandlerFreesItsFormLifetime, OperationsStopAfterTheHandler) {
  struct Case {
    const char* name;
    int align;  // the form's Align before the operation
    void (*run)(TForm* parent, TForm* other, TForm* form);
    bool free_old_parent;  // the handler frees the form's parent instead of the form
  } cases[] = {
      {"Width setter", 0, [](TForm*, TForm*, TForm* f) { f->Width(333); }, false},
      {"Style setter (frame change)", 0,
       [](TForm*, TForm*, TForm* f) { f->Style(WS_CHILD | WS_VISIBLE | WS_CAPTION); }, false},
      {"Visible setter (maximise)", 0,
       [](TForm*, TForm*, TForm* f) { f->Visible(SW_SHOWMAXIMIZED); }, false},
      {"Align setter (the parent realigns)", 0, [](TForm*, TForm*, TForm* f) { f->Align(5); },
       false},
      {"Parent setter (the new parent realigns)", 5,
       [](TForm*, TForm* other, TForm* f) { f->Parent(other); }, false},
      {"Parent setter, the handler frees the old parent", 5,
       [](TForm*, TForm* other, TForm* f) { f->Parent(other); }, true},
      {"Realign of the parent", 5, [](TForm* p, TForm*, TForm*) { p->Realign(); }, false},
      {"RecreateWnd (the creation's WM_SIZE)", 0,
       [](TForm*, TForm*, TForm* f) { f->RecreateWnd(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* parent = new TForm();
    parent->CreateWnd();
    TForm other;
    other.CreateWnd();
    TForm* form = NewChild(c.align);
    form->Parent(parent);
    ASSERT_NE(form->Handle(), nullptr);
    MoveWindow(form->Handle(), 0, 0, 10, 10, FALSE);
    form->OnResize = FreeVictim;
    TControlWatch parent_watch(parent);
    TControlWatch form_watch(form);
    {
      Armed armed(c.free_old_parent ? parent : nullptr);
      c.run(parent, &other, form);
      EXPECT_EQ(g_freed, 1);
    }
    if (c.free_old_parent) {
      EXPECT_FALSE(parent_watch.Alive());
      ASSERT_TRUE(form_watch.Alive());
      EXPECT_EQ(form->Parent(), &other);
      EXPECT_EQ(other.ControlCount(), 1);
    } else {
      EXPECT_FALSE(form_watch.Alive());
      EXPECT_EQ(parent->ControlCount(), 0);
      EXPECT_EQ(other.ControlCount(), 0);
    }
    EXPECT_TRUE(HeapsValid());
    delete form_watch.Control();
    delete parent_watch.Control();
  }
}

// Place writes the bounds of a moved child: not when the move destroyed a run-time child's own
// window, which freed the child.
TEST(HandlerFreesItsFormLifetime, RealignSkipsTheBoundsOfAChildThatDestroyedItsWindow) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  HWND first = CreateChildFormWindow(top, 0, 0, 10, 10);
  HWND second = CreateChildFormWindow(top, 0, 0, 10, 10);
  TControl* parent = ControlFromHandle(top);
  auto* dying = static_cast<TForm*>(ControlFromHandle(first));
  TControl* survivor = ControlFromHandle(second);
  ASSERT_NE(dying, nullptr);
  ASSERT_NE(survivor, nullptr);
  dying->Visible(-1);  // -1 is no show command: it only marks the children as taking part
  survivor->Visible(-1);
  dying->Align(3);
  dying->Height(20);
  survivor->Align(5);
  dying->OnResize = [](TForm* f) {
    if (!g_armed) return;
    g_armed = false;
    ++g_freed;
    DestroyWindow(f->Handle());
  };
  SetWindowPos(first, nullptr, 0, 0, 15, 20, SWP_NOMOVE | SWP_NOZORDER);  // so the move resizes
  {
    Armed armed;
    parent->Realign();
    EXPECT_EQ(g_freed, 1);
  }
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(parent->ControlCount(), 1);
  // The pass went on with the child still listed.
  const RECT r = RectInParent(second);
  EXPECT_EQ(r.top, 20);
  EXPECT_TRUE(HeapsValid());
  DestroyWindow(top);
}
