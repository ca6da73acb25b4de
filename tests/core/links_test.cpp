// Parent and child links whichever side dies first: a control that dies leaves every Controls list
// that holds it, and no control keeps a Parent that died. Every pairing of a run-time created
// (window-owned) and a coded (application-owned) parent and child, linked in each of the ways the
// library links them, with each side dying first; the heaps are validated after each case, so a
// write through a stale pointer fails the run.
#include <gtest/gtest.h>

#include <string>

#include "core/control_watch.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

enum Kind { kCoded, kRunTime };
enum Link {
  kParentSetter,    // the Parent setter, or run-time linking under the parent's window
  kParentHandle,    // the ParentHandle setter, away from a first parent that stays alive
  kAddControl,      // the application's AddControl
  kConstructorOnly  // a Parent given to the constructor: stored, not listed
};

const char* Name(Kind k) {
  return k == kCoded ? "coded" : "run-time";
}

const char* Name(Link l) {
  switch (l) {
    case kParentSetter:
      return "Parent";
    case kParentHandle:
      return "ParentHandle";
    case kAddControl:
      return "AddControl";
    default:
      return "constructor";
  }
}

struct Party {
  TControl* object = nullptr;
  HWND window = nullptr;
  Kind kind = kCoded;
};

Party MakeParent(Kind kind) {
  Party p;
  p.kind = kind;
  if (kind == kRunTime) {
    p.window = CreateFormWindow();
    p.object = ControlFromHandle(p.window);
  } else {
    auto* form = new TForm();
    form->CreateWnd();
    p.object = form;
    p.window = form->Handle();
  }
  return p;
}

// A child of `parent` linked the given way. `home` is the first parent of a ParentHandle child.
Party MakeChild(Kind kind, Link link, const Party& parent, TForm& home) {
  Party c;
  c.kind = kind;
  if (link == kConstructorOnly) {
    c.object = new TControl("TForm", "", "", 0, 0, 10, 10, 0, 0, parent.object);
    return c;
  }
  HWND under = link == kParentSetter   ? parent.window
               : link == kParentHandle ? home.Handle()
                                       : nullptr;
  if (kind == kRunTime) {
    c.window = under ? CreateChildFormWindow(under, 0, 0, 20, 20) : CreateFormWindow();
    c.object = ControlFromHandle(c.window);
  } else {
    auto* form = new TForm();
    if (under) {
      form->Style(WS_CHILD | WS_VISIBLE);
      form->Parent(link == kParentSetter ? parent.object : &home);
    } else {
      form->CreateWnd();
    }
    c.object = form;
    c.window = form->Handle();
  }
  if (link == kParentHandle) c.object->ParentHandle(parent.window);
  if (link == kAddControl) parent.object->AddControl(c.object);
  return c;
}

// A run-time object dies with its window, a coded one by delete.
void Kill(const Party& p, TControlWatch& watch) {
  if (!watch.Alive()) return;  // gone already, with its parent's window
  if (p.kind == kRunTime && IsWindow(p.window))
    DestroyWindow(p.window);
  else
    delete p.object;
}

}  // namespace

TEST(Links, EveryPairingWhicheverSideDiesFirst) {
  RunTimeCreationScope on;
  for (Kind parent_kind : {kCoded, kRunTime})
    for (Kind child_kind : {kCoded, kRunTime})
      for (Link link : {kParentSetter, kParentHandle, kAddControl, kConstructorOnly})
        for (bool parent_first : {true, false}) {
          if (link == kConstructorOnly && child_kind == kRunTime) continue;
          SCOPED_TRACE(std::string(Name(parent_kind)) + " parent, " + Name(child_kind) +
                       " child, linked by " + Name(link) +
                       (parent_first ? ", parent dies first" : ", child dies first"));
          TForm home;
          home.CreateWnd();
          Party parent = MakeParent(parent_kind);
          ASSERT_NE(parent.object, nullptr);
          Party child = MakeChild(child_kind, link, parent, home);
          ASSERT_NE(child.object, nullptr);
          TControlWatch parent_watch(parent.object);
          TControlWatch child_watch(child.object);
          if (link != kConstructorOnly) {
            ASSERT_GE(parent.object->IndexOf(child.object), 0);
          }
          if (link == kParentSetter || link == kConstructorOnly) {
            ASSERT_EQ(child.object->Parent(), parent.object);
          }

          if (parent_first) {
            Kill(parent, parent_watch);
            ASSERT_FALSE(parent_watch.Alive());
            if (child_watch.Alive()) {
              EXPECT_NE(child.object->Parent(), parent.object);
              if (link == kParentHandle) {
                EXPECT_EQ(home.IndexOf(child.object), -1);
              }
            }
            Kill(child, child_watch);
          } else {
            TControl* dead = child.object;
            Kill(child, child_watch);
            ASSERT_FALSE(child_watch.Alive());
            EXPECT_EQ(parent.object->IndexOf(dead), -1);
            EXPECT_EQ(parent.object->ControlCount(), 0);
            EXPECT_EQ(home.IndexOf(dead), -1);
            Kill(parent, parent_watch);
          }
          EXPECT_TRUE(HeapsValid());
        }
}

// The ParentHandle setter leaves Parent on the first parent: that parent dying first leaves the
// child no pointer to it, and the child dying later leaves the new parent's list.
TEST(Links, ParentHandleChildOutlivesItsFirstParent) {
  auto* first = new TForm();
  first->CreateWnd();
  TForm second;
  second.CreateWnd();
  auto* child = new TForm();
  child->Style(WS_CHILD | WS_VISIBLE);
  child->Parent(first);
  child->ParentHandle(second.Handle());
  ASSERT_EQ(child->Parent(), first);
  ASSERT_EQ(second.IndexOf(child), 0);
  delete first;
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(CanonicalWindow(GetParent(child->Handle())), second.Handle());
  delete child;
  EXPECT_EQ(second.ControlCount(), 0);
  EXPECT_TRUE(HeapsValid());
}
