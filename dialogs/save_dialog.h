/// @class casement::TSaveDialog
/// TSaveDialog: the system's dialog for choosing the file to save to (GetSaveFileNameA); the
/// members are TOpenDialog's. OFN_OVERWRITEPROMPT makes the dialog ask before an existing file
/// is chosen.
/// @ingroup dialogs
#pragma once

#include <string>

#include "dialogs/open_dialog.h"

namespace casement {
/// @addtogroup dialogs
/// @{

class TSaveDialog : public TOpenDialog {
 public:
  /// The open dialog's members, shown with GetSaveFileNameA.
  TSaveDialog() : TOpenDialog(&GetSaveFileNameA) {}

  /// The class name, "TSaveDialog".
  static std::string TypeName() { return "TSaveDialog"; }
};

/// @}
}  // namespace casement
