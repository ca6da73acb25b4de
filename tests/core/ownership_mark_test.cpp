// The class-name window property marks a window that owns its run-time created object, but any
// process can write a window's properties. The release at WM_DESTROY must free only the object the
// library bound to that window as its own, whatever the property holds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "controls/button.h"
#include "controls/list_view.h"
#include "core/control_watch.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// A block that the library never allocated, on a heap of its own, filled with a pattern: a
// foreign process would write such an address (or any number) into the property.
class ForeignBlock {
 public:
  static constexpr std::size_t kSize = 512;
  ForeignBlock() : heap_(HeapCreate(0, 0, 0)) {
    bytes_ = static_cast<unsigned char*>(HeapAlloc(heap_, 0, kSize));
    std::memset(bytes_, 0x5A, kSize);
  }
  ~ForeignBlock() { HeapDestroy(heap_); }
  ForeignBlock(const ForeignBlock&) = delete;
  ForeignBlock& operator=(const ForeignBlock&) = delete;
  void* get() const { return bytes_; }
  bool Untouched() const {
    if (!HeapValidate(heap_, 0, bytes_)) return false;
    for (std::size_t i = 0; i < kSize; ++i)
      if (bytes_[i] != 0x5A) return false;
    return true;
  }

 private:
  HANDLE heap_;
  unsigned char* bytes_;
};

struct MarkedClass {
  const char* name;
  bool child;  // a child of a form (buttons and list views) or a top-level window
};

const MarkedClass kClasses[] = {{"TButton", true}, {"TListView", true}, {"TForm", false}};

// A code-made object of the class with its window; for a child class, on `parent`.
std::unique_ptr<TControl> MakeByCode(const MarkedClass& cls, TForm* parent) {
  std::unique_ptr<TControl> control;
  if (std::string(cls.name) == "TButton") {
    auto button = std::make_unique<TButton>();
    button->Parent(parent);
    control = std::move(button);
  } else if (std::string(cls.name) == "TListView") {
    auto list = std::make_unique<TListView>();
    list->Parent(parent);
    control = std::move(list);
  } else {
    auto form = std::make_unique<TForm>();
    form->CreateWnd();
    control = std::move(form);
  }
  return control;
}

// How another process ends the window: WM_CLOSE, whose default processing destroys it. A
// top-level form would also post WM_QUIT on WM_CLOSE, so it is destroyed directly.
void Close(const MarkedClass& cls, HWND window) {
  if (cls.child) {
    SendMessageA(window, WM_CLOSE, 0, 0);
  } else {
    DestroyWindow(window);
  }
}

HWND MakeRunTime(const MarkedClass& cls, HWND parent) {
  return cls.child ? CreateWindowExA(0, cls.name, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50,
                                     parent, nullptr, GetModuleHandleA(nullptr), nullptr)
                   : CreateFormWindow();
}

}  // namespace

// A window bound by code owns nothing: a property planted on it changes that not, and closing
// the window frees neither the planted address nor the application's object.
TEST(OwnershipMarkLifetime, PlantedMarkOnCodeMadeWindowFreesNothing) {
  for (const MarkedClass& cls : kClasses) {
    SCOPED_TRACE(cls.name);
    TForm parent;
    parent.CreateWnd();
    ForeignBlock foreign;
    std::unique_ptr<TControl> control = MakeByCode(cls, &parent);
    HWND window = control->Handle();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ControlFromHandle(window), control.get());
    ASSERT_TRUE(SetPropA(window, cls.name, foreign.get()));
    TControlWatch watch(control.get());
    Close(cls, window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(watch.Alive());
    EXPECT_TRUE(foreign.Untouched());
    control.reset();
    EXPECT_FALSE(watch.Alive());
    EXPECT_TRUE(HeapsValid());
  }
}

// A run-time created object is released from the window's slot: a property rewritten to another
// address leaves that address alone, and a property taken away does not keep the object alive.
TEST(OwnershipMarkLifetime, RunTimeObjectIsReleasedWhateverTheMarkHolds) {
  RunTimeCreationScope on;
  enum class Mark { Rewritten, Removed };
  for (const MarkedClass& cls : kClasses) {
    for (Mark mark : {Mark::Rewritten, Mark::Removed}) {
      SCOPED_TRACE(std::string(cls.name) + (mark == Mark::Rewritten ? " rewritten" : " removed"));
      TForm parent;
      parent.CreateWnd();
      ForeignBlock foreign;
      HWND window = MakeRunTime(cls, parent.Handle());
      ASSERT_NE(window, nullptr);
      TControl* control = ControlFromHandle(window);
      ASSERT_NE(control, nullptr);
      ASSERT_EQ(GetPropA(window, cls.name), control);
      if (mark == Mark::Rewritten) {
        ASSERT_TRUE(SetPropA(window, cls.name, foreign.get()));
      } else {
        ASSERT_EQ(RemovePropA(window, cls.name), control);
      }
      TControlWatch watch(control);
      Close(cls, window);
      EXPECT_FALSE(IsWindow(window));
      EXPECT_FALSE(watch.Alive());
      EXPECT_EQ(parent.ControlCount(), 0);
      EXPECT_TRUE(foreign.Untouched());
      EXPECT_TRUE(HeapsValid());
    }
  }
}
