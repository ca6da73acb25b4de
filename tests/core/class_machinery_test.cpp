// The shared class machinery on classes of the tests' own: a second registration of a superclass,
// objects of another class refused by the class window procedure, and the two design-mode
// policies.
#include <gtest/gtest.h>

#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/core/test_classes.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/message_recorder.h"

using namespace casement;
using namespace casement_test;

namespace {

// Registers a description for the life of the scope, so a failed assertion leaves no stale class
// behind.
class Registration {
 public:
  Registration(TWindowClass& cls, const char* name) : cls_(cls) { ok_ = cls.Register(name); }
  ~Registration() { cls_.Unregister(); }
  bool ok() const { return ok_; }

 private:
  TWindowClass& cls_;
  bool ok_;
};

using TSuperButton = TTestControl<1>;

}  // namespace

TEST(Registration, SecondRegistrationOfASuperclassTakesSlotAndAncestor) {
  const TWindowClass description =
      TWindowClass::Of<TSuperButton>("CasementTestButton", &TSuperButton::ClassWndProc)
          .Superclassing("Button");
  TWindowClass first = description;
  Registration one(first, "CasementTestButton");
  ASSERT_TRUE(one.ok());
  // The class exists now: the second description registers nothing, but must learn where the
  // object slot is and which procedure does the default processing.
  TWindowClass second = description;
  Registration two(second, "CasementTestButton");
  ASSERT_TRUE(two.ok());
  WNDCLASSEXA button{};
  button.cbSize = sizeof(button);
  ASSERT_TRUE(GetClassInfoExA(nullptr, "Button", &button));
  EXPECT_EQ(second.SlotOffset, button.cbWndExtra);
  EXPECT_EQ(second.SlotOffset, first.SlotOffset);
  EXPECT_NE(second.AncestorProc, nullptr);
  EXPECT_EQ(second.AncestorProc, first.AncestorProc);

  // A window dispatched through the second description works as a button, with its object
  // behind the button's own bytes.
  TSuperButton::Class = &second;
  TSuperButton object;
  object.ClassName("CasementTestButton");
  object.Style(WS_POPUP | BS_AUTOCHECKBOX);
  object.CreateWnd();
  HWND window = object.Handle();
  ASSERT_NE(window, nullptr);
  SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(window, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetWindowLongPtrA(window, button.cbWndExtra), reinterpret_cast<LONG_PTR>(&object));
  EXPECT_EQ(ControlFromHandle(window), &object);
  object.DestroyWnd();
}

TEST(Linking, RefusesACreatingObjectOfAnotherClass) {
  ErrorBoxCatcher boxes;
  struct Case {
    const char* name;
    int run_time_creation;
    bool child;
  } cases[] = {
      {"top level, run-time creation off", 0, false},
      {"top level, run-time creation on", 1, false},
      {"child, run-time creation off", 0, true},
      {"child, run-time creation on", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunTimeCreationScope scope(c.run_time_creation);
    TForm parent;
    parent.CreateWnd();
    ASSERT_NE(parent.Handle(), nullptr);
    // A plain TControl that names the form class: the form's handler would read it as a TForm.
    TControl plain("TForm", "", "", 0, 0, 100, 100, c.child ? WS_CHILD | WS_VISIBLE : 0x06CF0000, 0,
                   nullptr);
    if (c.child)
      plain.Parent(&parent);
    else
      plain.CreateWnd();
    EXPECT_EQ(plain.Handle(), nullptr);
    EXPECT_EQ(CreatingControl, nullptr);
    EXPECT_EQ(parent.ControlCount(), 0);
    EXPECT_EQ(GetWindow(parent.Handle(), GW_CHILD), nullptr);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  // The refusal leaves nothing behind: the next form binds as usual.
  TForm form;
  form.CreateWnd();
  EXPECT_EQ(ControlFromHandle(form.Handle()), &form);
}

TEST(Linking, ObjectOfAnotherClassInTheSlotGetsNoMessages) {
  RunTimeCreationScope on;
  HWND window = CreateFormWindow();
  ASSERT_NE(window, nullptr);
  TControl* form = ControlFromHandle(window);
  const int slot = static_cast<int>(GetClassLongPtrA(window, GCL_CBWNDEXTRA) - sizeof(void*));
  TControl plain("TForm", "", "", 1, 2, 3, 4, 0, 0, nullptr);
  SetWindowLongPtrA(window, slot, reinterpret_cast<LONG_PTR>(&plain));
  // The form's WM_SIZE handling would record the window's bounds in the object it was given.
  EXPECT_EQ(SendMessageA(window, WM_SIZE, 0, MAKELPARAM(400, 300)), 0);
  EXPECT_EQ(plain.Width(), 3);
  EXPECT_EQ(plain.Height(), 4);
  SetWindowLongPtrA(window, slot, reinterpret_cast<LONG_PTR>(form));
  DestroyWindow(window);
}

namespace {

using TFormLike = TTestControl<2>;
using TReplying = TTestControl<3>;

constexpr LRESULT kMouseReply = 42;
constexpr LRESULT kKeyReply = 43;

LRESULT CALLBACK ReplyingParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == MSG_DESIGN_MOUSE) return kMouseReply;
  if (m == MSG_DESIGN_KEY) return kKeyReply;
  return DefWindowProcA(w, m, wp, lp);
}

HWND CreateReplyingParent() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ReplyingParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementTestReplyingParent";
    RegisterClassExA(&wc);
    return "CasementTestReplyingParent";
  }();
  return CreateWindowExA(0, name, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A button of a test class in design mode, under `parent` (or top level).
template <class T>
HWND DesignButton(T& object, const char* cls, HWND parent) {
  object.ClassName(cls);
  object.Style((parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | BS_PUSHBUTTON);
  object.Width(50);
  object.Height(20);
  if (parent) object.ParentHandle(parent);
  object.CreateWnd();
  object.DesignMode(-1);
  return object.Handle();
}

struct DesignCase {
  const char* name;
  bool has_parent;
  UINT msg;
  WPARAM wParam;
  LRESULT form_like;  // the result under the form's policy
  LRESULT replying;   // under PassingDesignReplies
};

// Whether the system button procedure saw the input: a button pushed by its mouse or space key.
bool Pushed(HWND button) {
  return (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

}  // namespace

TEST(DesignMode, PoliciesOfTheClass) {
  const TWindowClass form_like_description =
      TWindowClass::Of<TFormLike>("CasementTestFormLike", &TFormLike::ClassWndProc)
          .Superclassing("Button");
  const TWindowClass replying_description =
      TWindowClass::Of<TReplying>("CasementTestReplying", &TReplying::ClassWndProc)
          .Superclassing("Button")
          .PassingDesignReplies();
  TWindowClass form_like = form_like_description, replying = replying_description;
  Registration r1(form_like, "CasementTestFormLike"), r2(replying, "CasementTestReplying");
  ASSERT_TRUE(r1.ok());
  ASSERT_TRUE(r2.ok());
  TFormLike::Class = &form_like;
  TReplying::Class = &replying;

  const DesignCase cases[] = {
      {"mouse, with parent", true, WM_LBUTTONDOWN, MK_LBUTTON, 1, kMouseReply},
      {"key, with parent", true, WM_KEYDOWN, VK_SPACE, 1, kKeyReply},
      {"cursor, with parent", true, WM_SETCURSOR, 0, 1, 1},
      // Without parent: the form's policy gives default processing (the button is pushed and
      // answers 0); the replying policy drops the input with 0.
      {"mouse, no parent", false, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0},
      {"key, no parent", false, WM_KEYDOWN, VK_SPACE, 0, 0},
  };
  HWND parent = CreateReplyingParent();
  ASSERT_NE(parent, nullptr);
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFormLike a;
    TReplying b;
    HWND wa = DesignButton(a, "CasementTestFormLike", c.has_parent ? parent : nullptr);
    HWND wb = DesignButton(b, "CasementTestReplying", c.has_parent ? parent : nullptr);
    ASSERT_NE(wa, nullptr);
    ASSERT_NE(wb, nullptr);
    const int handled_a = TFormLike::Handled[c.msg], handled_b = TReplying::Handled[c.msg];
    MessageRecorder sent;
    EXPECT_EQ(SendMessageA(wa, c.msg, c.wParam, 0), c.form_like);
    EXPECT_EQ(SendMessageA(wb, c.msg, c.wParam, 0), c.replying);
    // The class's handler never sees diverted input.
    EXPECT_EQ(TFormLike::Handled[c.msg], handled_a);
    EXPECT_EQ(TReplying::Handled[c.msg], handled_b);
    const UINT diverted = c.msg == WM_SETCURSOR ? 0
                          : c.msg == WM_KEYDOWN ? UINT(MSG_DESIGN_KEY)
                                                : UINT(MSG_DESIGN_MOUSE);
    const int expected_sends = c.has_parent && diverted ? 2 : 0;
    EXPECT_EQ(sent.Count(parent, MSG_DESIGN_MOUSE) + sent.Count(parent, MSG_DESIGN_KEY),
              expected_sends);
    EXPECT_EQ(Pushed(wa), !c.has_parent);  // default processing only without parent
    EXPECT_FALSE(Pushed(wb));
    ReleaseCapture();
  }
  DestroyWindow(parent);
}
