/// @class casement::TDesignerNameAllocator
/// TDesignerNameAllocator: gives the controls a form designer drops onto a form names not yet in
/// use ("Button1", "Button2", ...). A placeholder for now: it checks its designer, keeps an empty
/// list, and its operations return fixed values. It has no TypeName.
/// @ingroup designer
#pragma once

#include <string>

#include "collections/list.h"

namespace casement {
/// @addtogroup designer
/// @{

class IDesigner;
class TControl;

class TDesignerNameAllocator {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A null designer shows "Designer is needed." (caption "TDesignerNameAllocator", MB_TOPMOST |
  /// MB_TASKMODAL | MB_ICONERROR); the allocator is made all the same. The pointer is not kept.
  explicit TDesignerNameAllocator(IDesigner* designer);
  ~TDesignerNameAllocator() = default;  // releases the storage of Controls
  TDesignerNameAllocator(const TDesignerNameAllocator&) = delete;
  TDesignerNameAllocator& operator=(const TDesignerNameAllocator&) = delete;

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  TList Controls;  // the controls whose names are taken; stays empty for now

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  void Reserve(TControl* control);  // takes control's name as in use: nothing yet
  void Release(TControl* control);  // frees control's name: nothing yet
  /// A name for control not yet in use: "" for now.
  std::string UniqueName(TControl* control);
  /// Position of control among those whose names are taken: -1 for now.
  int IndexOf(TControl* control);
  //@}
};

/// @}
}  // namespace casement
