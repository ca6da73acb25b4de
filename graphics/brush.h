#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup graphics
/// @{

/// A brush that owns one GDI brush (CreateBrushIndirect) and rebuilds it
/// whenever one of its attributes changes.
class TBrush {
 public:
  // construction
  /// @name Construction
  //@{
  TBrush();  // solid brush in GetSysColor(COLOR_WINDOW), read once, now
  /// A brush of that style, colour and hatch (LOGBRUSH lbStyle, lbColor, lbHatch).
  TBrush(UINT style, COLORREF color, ULONG_PTR hatch);
  TBrush(const TBrush& source);  // a default brush, then assignment
  ~TBrush();                     // DeleteObject of Handle

  /// Reads the brush's LOGBRUSH with GetObjectA and builds a brush of its own
  /// from it; the given handle stays the caller's. A null handle changes
  /// nothing.
  TBrush& operator=(HBRUSH brush);
  /// As assignment from source.Handle(); a source without a handle changes
  /// nothing.
  TBrush& operator=(const TBrush& source);

  //@}
  // properties
  /// @name Properties
  //@{
  COLORREF Color() const;  // LOGBRUSH lbColor
  void Color(COLORREF value);
  UINT Style() const;  // BS_* value, LOGBRUSH lbStyle
  void Style(UINT value);
  /// HS_* value, LOGBRUSH lbHatch (pointer-sized, as lbHatch is, so that a
  /// pattern brush's bitmap handle survives a round trip on x64)
  ULONG_PTR Hatch() const;
  void Hatch(ULONG_PTR value);
  HBRUSH Handle() const;  // owned; null only when CreateBrushIndirect failed

  //@}
  // operations
  /// @name Operations
  //@{
  /// Deletes the current brush, then CreateBrushIndirect from the members.
  HBRUSH Recreate();
  /// The class name, "TBrush".
  static std::string TypeName();

  //@}
 private:
  COLORREF Color_ = 0;
  UINT Style_ = BS_SOLID;
  ULONG_PTR Hatch_ = 0;
  HBRUSH Handle_ = nullptr;
};

/// @}
}  // namespace casement
