/*
 * Answers name requests with fixed results, so Reserve and Release never affect UniqueName or
 * IndexOf.
 */
#include "designer/designer_name_allocator.h"

#include "core/error_box.h"

namespace casement {

TDesignerNameAllocator::TDesignerNameAllocator(IDesigner* designer) {
  if (designer == nullptr) {
    ErrorBox("Designer is needed.", "TDesignerNameAllocator", kTaskModalErrorBoxFlags);
  }
}

void TDesignerNameAllocator::Reserve(TControl*) {}

void TDesignerNameAllocator::Release(TControl*) {}

std::string TDesignerNameAllocator::UniqueName(TControl*) {
  return std::string();
}

// Negative, so it cannot be confused with a position in a list.
int TDesignerNameAllocator::IndexOf(TControl*) {
  return -1;
}

}  // namespace casement
