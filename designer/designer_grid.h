/// @class casement::TDesignerGrid
/// TDesignerGrid: the alignment grid a form designer will draw and snap controls to. A placeholder
/// for now: it only checks its designer.
/// @ingroup designer
#pragma once

#include <string>

namespace casement {
/// @addtogroup designer
/// @{

class IDesigner;

class TDesignerGrid {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A null designer shows "Designer is needed." (caption "TDesignerGrid", MB_TOPMOST |
  /// MB_TASKMODAL | MB_ICONERROR); the grid is made all the same. The pointer is not kept.
  explicit TDesignerGrid(IDesigner* designer);
  /// The grid holds nothing to release.
  ~TDesignerGrid() = default;
  TDesignerGrid(const TDesignerGrid&) = delete;
  TDesignerGrid& operator=(const TDesignerGrid&) = delete;

  static std::string TypeName();  // "TDesignerGrid"
  //@}
};

/// @}
}  // namespace casement
