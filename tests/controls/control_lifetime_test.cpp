// Handlers that free a control while a library operation of that control is still running, and
// list-view records that outlive the list view or the item they came from. Run a second time on
// the guarded heap, where any read of a freed control or record faults at once.
#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// The control a sibling's OnResize frees, once armed, and how to free it (the classes have no
// virtual destructor).
TControl* g_victim = nullptr;
void (*g_free_victim)(TControl*) = nullptr;
int g_freed = 0;

void FreeVictim(TForm*) {
  if (!g_victim) return;
  TControl* victim = g_victim;
  g_victim = nullptr;
  ++g_freed;
  g_free_victim(victim);
}

template <class Control>
void DeleteAs(TControl* control) {
  delete static_cast<Control*>(control);
}

template <class Control>
TControl* Make() {
  return new Control();
}

}  // namespace

// The control's own Parent setter goes on after the inherited one, which creates the window and
// realigns the new parent: the realignment resizes a client-aligned sibling whose OnResize frees
// the control being parented.
TEST(ControlParentLifetime, SiblingResizeHandlerMayFreeTheControl) {
  const struct {
    const char* name;
    TControl* (*make)();
    void (*free)(TControl*);
    void (*parent)(TControl*, TControl*);
  } cases[] = {
      {"TButton", &Make<TButton>, &DeleteAs<TButton>,
       [](TControl* c, TControl* p) { static_cast<TButton*>(c)->Parent(p); }},
      {"TListView", &Make<TListView>, &DeleteAs<TListView>,
       [](TControl* c, TControl* p) { static_cast<TListView*>(c)->Parent(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm form;
    auto* sibling = new TForm();
    sibling->Style(WS_CHILD | WS_VISIBLE);
    sibling->ExStyle(0);
    sibling->Visible(-1);
    sibling->Align(5);
    sibling->Parent(form.get());
    ASSERT_NE(sibling->Handle(), nullptr);
    // Small, so that the next realignment of the form resizes it.
    MoveWindow(sibling->Handle(), 0, 0, 10, 10, FALSE);
    sibling->OnResize = FreeVictim;
    TControl* control = c.make();
    g_victim = control;
    g_free_victim = c.free;
    g_freed = 0;
    TControlWatch watch(control);
    c.parent(control, form.get());
    g_victim = nullptr;
    EXPECT_EQ(g_freed, 1);
    EXPECT_FALSE(watch.Alive());
    EXPECT_EQ(form->ControlCount(), 1);
    EXPECT_TRUE(HeapsValid());
    delete sibling;
  }
}
