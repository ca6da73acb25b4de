/// @class casement::TColorDialog
/// TColorDialog: the system's colour dialog (ChooseColorA).
///
/// Execute shows the dialog with Color selected, owned by a form (or the thread's active window),
/// and returns -1 when the user chose (Color is then the chosen colour), 0 when the user cancelled
/// or the dialog could not be shown. The sixteen custom colours belong to the object: what the
/// user defines in one call is offered again in the next.
/// @ingroup dialogs
#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup dialogs
/// @{

class TForm;

class TColorDialog {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// Color black; every custom colour white.
  TColorDialog();
  TColorDialog(const TColorDialog&) = delete;
  TColorDialog& operator=(const TColorDialog&) = delete;

  /// The class name, "TColorDialog".
  static std::string TypeName() { return "TColorDialog"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// COLORREF 0x00BBGGRR; a system colour (negative: ResolveColor) is resolved before it is
  /// shown.
  COLORREF Color() const { return Color_; }
  void Color(COLORREF value) { Color_ = value; }
  /// Custom colour index 0 to 15; reads outside give 0 and writes outside do nothing.
  COLORREF CustomColors(int index) const;
  void CustomColors(int index, COLORREF value);
  /// CC_* flags added to CC_RGBINIT: CC_FULLOPEN (the custom colour part open), CC_PREVENTFULLOPEN,
  /// CC_ANYCOLOR, CC_SOLIDCOLOR. Hooks and templates are dropped. Default 0.
  DWORD Options() const { return Options_; }
  void Options(DWORD value) { Options_ = value; }

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Shows the dialog (ChooseColorA, starting at Color, with CustomColors) owned by owner's window
  /// (the thread's active window when owner is null or has no window): -1 when the user chose a
  /// colour, which is then Color; 0 when the user cancelled or the dialog could not be shown.
  int Execute(TForm* owner = nullptr);

  //@}
 private:
  COLORREF Color_ = 0;
  COLORREF Custom_[16];
  DWORD Options_ = 0;
};

/// @}
}  // namespace casement
