// The "TButton" and "TListView" classes as the system has them registered.
#include <gtest/gtest.h>

#include "core/window_class.h"
#include "tests/controls/controls_fixture.h"

using namespace casement;

namespace {

WNDCLASSEXA ClassInfo(HINSTANCE instance, const char* name) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  EXPECT_TRUE(GetClassInfoExA(instance, name, &wc)) << name;
  return wc;
}

}  // namespace

// Each class is the system class with the library's procedure, one more pointer of extra bytes
// and, for the list view, CS_DBLCLKS; everything else as the system class has it.
TEST(Registration, SuperclassesCopyTheSystemClass) {
  const struct {
    const char* name;
    const char* ancestor;
    WNDPROC proc;
    UINT extraStyle;
  } cases[] = {{"TButton", "Button", &TButton::ClassWndProc, 0},
               {"TListView", "SysListView32", &TListView::ClassWndProc, CS_DBLCLKS}};
  for (const auto& c : cases) {
    const WNDCLASSEXA system = ClassInfo(nullptr, c.ancestor);
    const WNDCLASSEXA mine = ClassInfo(GetModuleHandleA(nullptr), c.name);
    EXPECT_EQ(mine.lpfnWndProc, c.proc) << c.name;
    EXPECT_EQ(mine.cbWndExtra, system.cbWndExtra + static_cast<int>(sizeof(void*))) << c.name;
    EXPECT_EQ(mine.style, system.style | c.extraStyle) << c.name;
    EXPECT_EQ(mine.cbClsExtra, system.cbClsExtra) << c.name;
    EXPECT_EQ(mine.hCursor, system.hCursor) << c.name;
    EXPECT_EQ(mine.hbrBackground, system.hbrBackground) << c.name;
    EXPECT_EQ(mine.hInstance, GetModuleHandleA(nullptr)) << c.name;
  }
  // The list view takes double clicks whatever the system class says.
  EXPECT_TRUE(ClassInfo(GetModuleHandleA(nullptr), "TListView").style & CS_DBLCLKS);
}

// The object pointer sits in the last pointer of the extra bytes, behind the system's own.
TEST(Registration, ObjectSlotIsTheLastPointer) {
  casement_test::ShownForm form;
  TButton b;
  TListView lv;
  b.Parent(form.get());
  lv.Parent(form.get());
  for (TControl* c : {static_cast<TControl*>(&b), static_cast<TControl*>(&lv)}) {
    const int offset =
        static_cast<int>(GetClassLongPtrA(c->Handle(), GCL_CBWNDEXTRA)) - sizeof(void*);
    EXPECT_EQ(reinterpret_cast<TControl*>(GetWindowLongPtrA(c->Handle(), offset)), c);
  }
}

TEST(Registration, SecondRegistrationKeepsTheFirstAndSucceeds) {
  for (TWindowClass* cls : {&TButton::WindowClass, &TListView::WindowClass}) {
    const WNDCLASSEXA before = ClassInfo(GetModuleHandleA(nullptr), cls->Name);
    EXPECT_TRUE(cls->Register(cls->Name)) << cls->Name;
    const WNDCLASSEXA after = ClassInfo(GetModuleHandleA(nullptr), cls->Name);
    EXPECT_EQ(after.lpfnWndProc, before.lpfnWndProc);
    EXPECT_EQ(after.cbWndExtra, before.cbWndExtra);
  }
  TButton::RegisterWindowClass();
  TListView::RegisterWindowClass();
  // Still working classes afterwards.
  casement_test::ShownForm form;
  TButton b;
  b.Parent(form.get());
  EXPECT_EQ(ControlFromHandle(b.Handle()), &b);
}
