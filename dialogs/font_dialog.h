/// @class casement::TFontDialog
/// TFontDialog: the system's font dialog (ChooseFontA) for a TFont.
///
/// Execute shows the dialog with Font's face, size, style, effects and colour selected, owned by a
/// form (or the thread's active window), and returns -1 when the user chose: Font then takes the
/// chosen font (its LOGFONTA) and colour, sending WM_SETFONT and raising OnChange as any change of
/// it does; 0 when the user cancelled or the dialog could not be shown, Font unchanged.
/// @ingroup dialogs
#pragma once

#include <windows.h>

#include <string>

#include "graphics/font.h"

namespace casement {
/// @addtogroup dialogs
/// @{

class TForm;

class TFontDialog {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A dialog with a default Font and Options CF_EFFECTS.
  TFontDialog() = default;
  TFontDialog(const TFontDialog&) = delete;
  TFontDialog& operator=(const TFontDialog&) = delete;

  /// The class name, "TFontDialog".
  static std::string TypeName() { return "TFontDialog"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The font shown first, and the chosen one afterwards.
  TFont Font;
  /// CF_* flags added to CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS: CF_EFFECTS (default: underline,
  /// strike-out and colour), CF_FIXEDPITCHONLY, CF_NOVECTORFONTS, CF_FORCEFONTEXIST, ... Hooks,
  /// templates and CF_PRINTERFONTS (which needs a printer context) are dropped.
  DWORD Options() const { return Options_; }
  void Options(DWORD value) { Options_ = value; }

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Shows the dialog (ChooseFontA, starting from Font) owned by owner's window (the thread's
  /// active window when owner is null or has no window): -1 when the user chose, and Font takes the
  /// chosen face, size, style and colour; 0 when the user cancelled, the dialog could not be shown
  /// or Font has no font object.
  int Execute(TForm* owner = nullptr);

  //@}
 private:
  DWORD Options_ = CF_EFFECTS;
};

/// @}
}  // namespace casement
