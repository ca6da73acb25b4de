// The parent form of the control scenarios: made with its window in a scenario's setup, freed in
// its teardown. Scenarios run one at a time, so one form serves them all.
#pragma once

#include "bench/bench.h"
#include "forms/form.h"

namespace casement_bench {

inline casement::TForm*& ParentForm() {
  static casement::TForm* form = nullptr;
  return form;
}

inline void MakeParentForm() {
  ParentForm() = new casement::TForm();
  ParentForm()->CreateWnd();
  Require(ParentForm()->Handle() != nullptr, "the parent form's window");
}

inline void DestroyParentForm() {
  delete ParentForm();
  ParentForm() = nullptr;
}

}  // namespace casement_bench
