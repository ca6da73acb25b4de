// The binding cache against the object slot, its record: seeded random sequences of binds,
// releases, detaches, destructions, re-creations and new windows in the handles freed before,
// after every step of which every dispatch reaches the object the slot names (and none for a
// released slot) and ControlFromHandle agrees with the slot, for live and dead handles. Once on
// the test's own thread, once with the windows on a second thread driven from the first.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// The object in the window's slot, as the class window procedure must see it: null for a dead
// window, an unbound one and a released one.
TControl* SlotObject(HWND window) {
  if (!IsWindow(window)) return nullptr;
  const auto extra = static_cast<int>(GetClassLongPtrA(window, GCL_CBWNDEXTRA));
  auto* value = reinterpret_cast<TControl*>(
      GetWindowLongPtrA(window, extra - static_cast<int>(sizeof(void*))));
  return value == kReleasedSlot ? nullptr : value;
}

// Which form OnCommand was raised on, and whether the handler deletes it.
TForm* g_commanded = nullptr;
int g_commands = 0;
bool g_delete_in_handler = false;

void RecordCommand(TForm* sender, int, int, HWND, int* handled) {
  g_commanded = sender;
  ++g_commands;
  *handled = 1;
  if (g_delete_in_handler) delete sender;
}

// One form of the sequence: made by code (the test owns it) or at run time (its window does).
struct Entry {
  TForm* owned = nullptr;  // null for a window-owned form
  HWND window = nullptr;
};

// The steps of a sequence, run on whichever thread owns the windows.
class Sequence {
 public:
  explicit Sequence(unsigned seed) : random_(seed) {}
  ~Sequence() {
    for (Entry& e : entries_) {
      if (e.owned) delete e.owned;
      else if (IsWindow(e.window)) DestroyWindow(e.window);
    }
    for (TForm* form : orphans_) delete form;
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  void Step(int kind) {
    switch (kind) {
      case 0: {  // bound by CreateWnd
        auto* form = new TForm();
        form->OnCommand = &RecordCommand;
        form->CreateWnd();
        Add({form, form->Handle()});
        break;
      }
      case 1: {  // bound by run-time creation, owned by its window
        RunTimeCreationScope on;
        HWND window = CreateFormWindow();
        if (auto* form = static_cast<TForm*>(SlotObject(window))) form->OnCommand = &RecordCommand;
        Add({nullptr, window});
        break;
      }
      case 2: {  // the window goes: a window-owned form is released; a form made by code keeps
                 // its dead handle until it is deleted or makes a new window
        if (entries_.empty()) break;
        Entry e = Take();
        DestroyWindow(e.window);
        if (e.owned) orphans_.push_back(e.owned);
        break;
      }
      case 3: {  // the object dies: its destructor detaches and destroys the window
        if (entries_.empty()) break;
        Entry e = Take();
        if (e.owned) delete e.owned;
        else delete static_cast<TForm*>(SlotObject(e.window));
        break;
      }
      case 4: {  // DestroyWnd detaches first; the form makes a new window later
        const int i = PickOwned();
        if (i < 0) break;
        Entry e = Take(i);
        e.owned->DestroyWnd();
        orphans_.push_back(e.owned);
        break;
      }
      case 5: {  // RecreateWnd, by code or owned by the window
        if (entries_.empty()) break;
        Entry& e = entries_[static_cast<size_t>(Pick(static_cast<int>(entries_.size())))];
        auto* form = e.owned ? e.owned : static_cast<TForm*>(SlotObject(e.window));
        Seen(e.window);
        form->RecreateWnd();
        e.window = form->Handle();
        Seen(e.window);
        break;
      }
      case 6: {  // a form without window makes a new one, likely in a freed handle's place
        if (orphans_.empty()) break;
        const size_t i = static_cast<size_t>(Pick(static_cast<int>(orphans_.size())));
        TForm* form = orphans_[i];
        orphans_.erase(orphans_.begin() + static_cast<long>(i));
        Seen(form->Handle());
        form->Handle(nullptr);
        form->CreateWnd();
        Add({form, form->Handle()});
        break;
      }
      case 7: {  // the handler of a dispatch deletes its own form
        if (entries_.empty()) break;
        Entry e = Take();
        g_delete_in_handler = true;
        SendMessageA(e.window, WM_COMMAND, MAKEWPARAM(0xFFFF, 0), 0);
        g_delete_in_handler = false;
        break;
      }
    }
  }

  // Every handle the sequence has seen, dead or alive.
  const std::vector<HWND>& Handles() const { return seen_; }

 private:
  void Add(const Entry& e) {
    entries_.push_back(e);
    Seen(e.window);
  }
  void Seen(HWND window) {
    if (window) seen_.push_back(window);
  }
  Entry Take(int i = -1) {
    if (i < 0) i = Pick(static_cast<int>(entries_.size()));
    Entry e = entries_[static_cast<size_t>(i)];
    entries_.erase(entries_.begin() + i);
    return e;
  }
  int PickOwned() {
    std::vector<int> owned;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].owned) owned.push_back(static_cast<int>(i));
    return owned.empty() ? -1 : owned[static_cast<size_t>(Pick(static_cast<int>(owned.size())))];
  }

  std::mt19937 random_;
  std::vector<Entry> entries_;
  std::vector<TForm*> orphans_;
  std::vector<HWND> seen_;
};

constexpr int kKinds = 8;
constexpr int kSteps = 160;

// What every handle of the sequence must show now, from the calling thread: ControlFromHandle is
// the slot's object, twice (the second one served by the cache), and each of two commands reaches
// that object, or no handler for a window without one.
void ExpectDispatchesFollowTheSlot(const std::vector<HWND>& handles, int step) {
  for (HWND window : handles) {
    TControl* expected = SlotObject(window);
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(ControlFromHandle(window), expected) << "step " << step << " round " << round;
      if (!IsWindow(window)) continue;
      g_commanded = nullptr;
      g_commands = 0;
      SendMessageA(window, WM_COMMAND, MAKEWPARAM(0xFFFF, 0), 0);
      ASSERT_EQ(g_commanded, expected) << "step " << step << " round " << round;
      ASSERT_EQ(g_commands, expected ? 1 : 0) << "step " << step;
    }
  }
}

}  // namespace

TEST(BindingCache, RandomSequencesDispatchToTheSlotsObject) {
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    Sequence sequence(seed);
    for (int step = 0; step < kSteps; ++step) {
      sequence.Step(sequence.Pick(kKinds));
      ExpectDispatchesFollowTheSlot(sequence.Handles(), step);
      if (HasFatalFailure()) return;
    }
  }
}

namespace {

// The second thread's side: a window whose procedure runs the sequence's steps there, so every
// library window of the sequence belongs to that thread, and a loop serving it.
constexpr UINT kStepMessage = WM_APP + 40;
constexpr UINT kEndMessage = WM_APP + 41;
Sequence* g_thread_sequence = nullptr;

LRESULT CALLBACK StepProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kStepMessage) {
    g_thread_sequence->Step(static_cast<int>(wParam));
    return 0;
  }
  if (message == kEndMessage) {
    delete g_thread_sequence;
    g_thread_sequence = nullptr;
    DestroyWindow(window);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct ThreadStart {
  unsigned seed;
  HWND stepper = nullptr;
  HANDLE ready = nullptr;
};

DWORD WINAPI SequenceThread(void* parameter) {
  auto* start = static_cast<ThreadStart*>(parameter);
  g_thread_sequence = new Sequence(start->seed);
  start->stepper = CreateWindowExA(0, "CasementBindingStepper", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
  SetEvent(start->ready);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

}  // namespace

// The forms live on a second thread; this thread steps the sequence there (SendMessageA waits for
// each step), dispatches to the forms across threads and looks them up, with a form of its own
// dispatching in between, so both threads' windows share the cache.
TEST(BindingCache, WindowsOfAnotherThreadFollowTheirSlots) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &StepProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CasementBindingStepper";
  RegisterClassA(&wc);
  TForm own;
  own.OnCommand = &RecordCommand;
  own.CreateWnd();
  ASSERT_NE(own.Handle(), nullptr);
  ThreadStart start{7u};
  start.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, &SequenceThread, &start, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(start.ready, 30000), WAIT_OBJECT_0);
  ASSERT_NE(start.stepper, nullptr);
  std::mt19937 random(11u);
  for (int step = 0; step < kSteps / 2 && !HasFatalFailure(); ++step) {
    SendMessageA(start.stepper, kStepMessage, random() % kKinds, 0);
    // The other thread's sequence is idle while this one reads its handles.
    std::vector<HWND> handles = g_thread_sequence->Handles();
    handles.push_back(own.Handle());
    ExpectDispatchesFollowTheSlot(handles, step);
  }
  SendMessageA(start.stepper, kEndMessage, 0, 0);
  EXPECT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
  CloseHandle(thread);
  CloseHandle(start.ready);
  UnregisterClassA("CasementBindingStepper", GetModuleHandleA(nullptr));
}
