/*
 * Reports a missing designer when a grid is constructed, captioning the box with TypeName's
 * result.
 */
#include "designer/designer_grid.h"

#include "core/error_box.h"

namespace casement {

TDesignerGrid::TDesignerGrid(IDesigner* designer) {
  if (designer == nullptr) ErrorBox("Designer is needed.", TypeName(), kTaskModalErrorBoxFlags);
}

std::string TDesignerGrid::TypeName() {
  return "TDesignerGrid";
}

}  // namespace casement
