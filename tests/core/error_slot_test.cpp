// Application.OnError: every error box of the library reaches the slot, with its exact text,
// caption and flags, and none reaches MessageBoxA; the slot's answer is the box's answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/application.h"
#include "core/control.h"
#include "core/window_class.h"
#include "designer/designer.h"
#include "designer/designer_grid.h"
#include "designer/designer_name_allocator.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

struct Collected {
  std::string text;
  std::string caption;
  UINT flags;
};

std::vector<Collected> g_collected;
int g_answer = IDCANCEL;

int Collect(const std::string& text, const std::string& caption, UINT flags) {
  g_collected.push_back({text, caption, flags});
  return g_answer;
}

// Sets the slot for its lifetime; the import catcher beside it sees whatever still reaches
// MessageBoxA.
class SlotScope {
 public:
  explicit SlotScope(int answer = IDCANCEL) : saved_(Application.OnError) {
    g_collected.clear();
    g_answer = answer;
    Application.OnError = &Collect;
  }
  ~SlotScope() { Application.OnError = saved_; }

 private:
  int (*saved_)(const std::string&, const std::string&, UINT);
};

struct FailingOperation {
  const char* name;
  std::function<void()> run;
  std::string text;  // the whole text, or its beginning where the system's reason follows
  bool text_is_prefix;
  std::string caption;
  UINT flags;
};

std::string LongClassName() {
  return std::string(300, 'Q');
}

}  // namespace

TEST(ErrorSlot, CollectsEveryLibraryErrorBoxInsteadOfShowingIt) {
  const FailingOperation operations[] = {
      {"class registration",
       [] {
         // The form's class as it is declared, registered under a name the system refuses.
         TWindowClass form_class = TWindowClass::Of<TForm>("TForm", &TForm::ClassWndProc)
                                       .ReportingRegisterFailure(kTaskModalErrorFlags);
         const std::string name = LongClassName();
         form_class.Register(name.c_str());
       },
       "Can not register class.\n", true, "TForm", kTaskModalErrorFlags},
      {"window creation without class name",
       [] {
         TControl c("", "", "", 0, 0, 10, 10, 0, 0, nullptr);
         c.CreateWnd();
       },
       "Can not create window.\nInvalid class name.\n", true, "TControl [create procedure]",
       kErrorFlags},
      {"unlinked object",
       [] {
         RunTimeCreationScope off(0);
         HWND w = CreateFormWindow();
         if (w) DestroyWindow(w);
       },
       "Unlinked object.", false, "TForm", 0},
      {"invalid window handle", [] { TControl c(reinterpret_cast<HWND>(0x1234)); },
       "Invalid window handle.", false, "TControl", kTaskModalErrorFlags},
      {"duplicate timer",
       [] {
         TForm form;
         form.CreateWnd();
         form.AddTimer(5, 1000, 0);
         form.AddTimer(5, 1000, 0);
       },
       "The timer 5 exists. Try another Id.", false, "TControl", kTaskModalErrorFlags},
      {"form needed", [] { IDesigner designer(nullptr); }, "Form is needed.", false, "IDesigner",
       kTaskModalErrorFlags},
      {"designer needed (grid)", [] { TDesignerGrid grid(nullptr); }, "Designer is needed.", false,
       "TDesignerGrid", kTaskModalErrorFlags},
      {"designer needed (names)", [] { TDesignerNameAllocator names(nullptr); },
       "Designer is needed.", false, "TDesignerNameAllocator", kTaskModalErrorFlags},
  };
  for (const FailingOperation& op : operations) {
    SCOPED_TRACE(op.name);
    ErrorBoxCatcher shown;
    SlotScope slot;
    op.run();
    EXPECT_EQ(shown.Boxes().size(), 0u) << "a box reached MessageBoxA";
    // The unlinked-object box comes once per message of the window; its flags belong to the
    // class (checked where that box is tested).
    EXPECT_FALSE(g_collected.empty());
    for (const Collected& box : g_collected) {
      if (op.text_is_prefix) {
        EXPECT_EQ(box.text.substr(0, op.text.size()), op.text);
      } else {
        EXPECT_EQ(box.text, op.text);
      }
      EXPECT_EQ(box.caption, op.caption);
      if (op.flags) {
        EXPECT_EQ(box.flags, op.flags);
      }
    }
    if (std::string(op.name) != "unlinked object") {
      EXPECT_EQ(g_collected.size(), 1u);
    }
  }
}

// The slot's value is the answer the library acts on: OK to the unlinked-object box ends the
// message loop, Cancel does not.
TEST(ErrorSlot, TheSlotsAnswerIsTheBoxsAnswer) {
  for (int answer : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(answer);
    PumpPending();
    {
      SlotScope slot(answer);
      RunTimeCreationScope off(0);
      HWND w = CreateFormWindow();
      if (w) DestroyWindow(w);
      EXPECT_FALSE(g_collected.empty());
    }
    MSG msg{};
    bool quit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) quit = true;
    EXPECT_EQ(quit, answer == IDOK);
  }
}

// Without the slot the box is shown, as before.
TEST(ErrorSlot, WithoutTheSlotTheBoxIsShown) {
  ASSERT_EQ(Application.OnError, nullptr);
  ErrorBoxCatcher shown;
  TControl c(reinterpret_cast<HWND>(0x1234));
  ASSERT_EQ(shown.Boxes().size(), 1u);
  EXPECT_EQ(shown.Boxes()[0].text, "Invalid window handle.");
  EXPECT_EQ(shown.Boxes()[0].owner, nullptr);
}
