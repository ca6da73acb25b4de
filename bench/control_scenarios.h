// The three scenarios of a control class, against its system class: a message to a bound control,
// creation by code (the object made, given a parent, deleted) and run-time creation
// (CreateWindowExA under the library's class name), each beside the same on raw windows of the
// system class, made with WS_CHILD | WS_VISIBLE and the given style and size (a combo box's height
// includes its dropped list). Every call is checked on both sides.
//
//   casement_bench::ControlScenarios<casement::TEdit> edit("edit", "TEdit", "Edit",
//                                                          {EM_GETLINECOUNT, "EM_GETLINECOUNT"});
#pragma once

#include <windows.h>

#include <string>

#include "bench/bench.h"
#include "bench/parent_form.h"
#include "core/linking.h"
#include "forms/form.h"

namespace casement_bench {

struct BenchMessage {
  UINT message;
  const char* name;
};

template <class T>
class ControlScenarios {
 public:
  ControlScenarios(const char* label, const char* libraryClass, const char* rawClass,
                   BenchMessage message, DWORD style = 0, SIZE size = {121, 21},
                   int messages = 200000, int creations = 2000)
      : library_class_(libraryClass),
        raw_class_(rawClass),
        style_(WS_CHILD | WS_VISIBLE | style),
        size_(size),
        message_(message.message),
        message_scenario_(
            std::string(label) + ": " + message.name + " to a bound control", messages,
            [this](int n) { Send(bound_, n); }, [this](int n) { Send(raw_, n); },
            [this] { MakeMessageWindows(); }, &DestroyParentForm),
        code_scenario_(
            std::string("creation: ") + label + " by code against a raw \"" + rawClass + "\"",
            creations, [this](int n) { CreateByCode(n); },
            [this](int n) { CreateRaw(raw_class_, false, n); }, &MakeParentForm,
            &DestroyParentForm),
        run_time_scenario_(
            std::string("creation: run-time ") + label + " against a raw \"" + rawClass + "\"",
            creations, [this](int n) { CreateRaw(library_class_, true, n); },
            [this](int n) { CreateRaw(raw_class_, false, n); }, &MakeParentForm,
            &DestroyParentForm) {}

 private:
  HWND MakeWindow(const char* cls) const {
    return CreateWindowExA(0, cls, "text", style_, 0, 0, size_.cx, size_.cy, ParentForm()->Handle(),
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  }

  // The answer of the raw control is what both sides must give on every call.
  void MakeMessageWindows() {
    MakeParentForm();
    casement::RunTimeCreation = 1;
    bound_ = MakeWindow(library_class_);
    casement::RunTimeCreation = 0;
    raw_ = MakeWindow(raw_class_);
    Require(bound_ && casement::ControlFromHandle(bound_) && raw_, "control windows");
    expected_ = SendMessageA(raw_, message_, 0, 0);
    Require(expected_ != 0 && SendMessageA(bound_, message_, 0, 0) == expected_,
            "the same non-zero answer from both controls");
  }

  void Send(HWND window, int n) const {
    int right = 0;
    for (int i = 0; i < n; ++i) right += SendMessageA(window, message_, 0, 0) == expected_;
    Require(right == n, "message answers");
  }

  void CreateByCode(int n) const {
    for (int i = 0; i < n; ++i) {
      auto* control = new T();
      control->Parent(ParentForm());
      Require(control->Handle() != nullptr, "control made by code");
      delete control;
    }
  }

  void CreateRaw(const char* cls, bool library, int n) const {
    if (library) casement::RunTimeCreation = 1;
    for (int i = 0; i < n; ++i) {
      HWND window = MakeWindow(cls);
      Require(window && (!library || casement::ControlFromHandle(window)), cls);
      DestroyWindow(window);
    }
    casement::RunTimeCreation = 0;
  }

  const char* library_class_;
  const char* raw_class_;
  DWORD style_;
  SIZE size_;
  UINT message_;
  HWND bound_ = nullptr;
  HWND raw_ = nullptr;
  LRESULT expected_ = 0;
  Scenario message_scenario_;
  Scenario code_scenario_;
  Scenario run_time_scenario_;
};

// Filling Items against the system class's own add message: `lines` lines added to a control
// made by code and to a raw window of the system class (made with WS_CHILD | WS_VISIBLE and the
// given style), the line count checked on both sides, then emptied again (Items.Clear, the reset
// message).
//
//   casement_bench::ItemScenario<casement::TListBox> fill(
//       "list box", "ListBox", {LB_ADDSTRING, LB_GETCOUNT, LB_RESETCONTENT, "LB_ADDSTRING"});
struct ItemMessages {
  UINT add;
  UINT count;
  UINT reset;
  const char* name;
};

template <class T>
class ItemScenario {
 public:
  ItemScenario(const char* label, const char* rawClass, ItemMessages messages, DWORD style = 0,
               int lines = 1000)
      : raw_class_(rawClass),
        style_(WS_CHILD | WS_VISIBLE | style),
        messages_(messages),
        scenario_(
            std::string(label) + ": Items.Add x" + std::to_string(lines) + " against " +
                messages.name,
            lines, [this](int n) { FillControl(n); }, [this](int n) { FillRaw(n); },
            [this] { Make(); }, [this] { Destroy(); }) {}

 private:
  void Make() {
    MakeParentForm();
    control_ = new T();
    control_->Parent(ParentForm());
    raw_ = CreateWindowExA(0, raw_class_, "", style_, 0, 0, 145, 200, ParentForm()->Handle(),
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    Require(ParentForm()->Handle() && control_->Handle() && raw_, "the form and both controls");
  }

  void Destroy() {
    delete control_;
    control_ = nullptr;
    DestroyParentForm();
  }

  void FillControl(int n) {
    for (int i = 0; i < n; ++i) control_->Items.Add("line");
    Require(SendMessageA(control_->Handle(), messages_.count, 0, 0) == n, "Items.Add");
    control_->Items.Clear();
  }

  void FillRaw(int n) const {
    for (int i = 0; i < n; ++i)
      SendMessageA(raw_, messages_.add, 0, reinterpret_cast<LPARAM>("line"));
    Require(SendMessageA(raw_, messages_.count, 0, 0) == n, messages_.name);
    SendMessageA(raw_, messages_.reset, 0, 0);
  }

  const char* raw_class_;
  DWORD style_;
  ItemMessages messages_;
  T* control_ = nullptr;
  HWND raw_ = nullptr;
  Scenario scenario_;
};

}  // namespace casement_bench
