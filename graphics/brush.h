#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup graphics
/// @{

/// A brush that owns one GDI brush (CreateBrushIndirect) and rebuilds it
/// whenever one of its attributes changes.
///
/// The GDI brush is made when it is first needed (a read of Handle, or
/// Recreate); until then a change only records the attribute. Once made,
/// every change rebuilds it at once. Pattern brushes (BS_PATTERN,
/// BS_DIBPATTERN, BS_DIBPATTERNPT) are made at every change, while the
/// caller's bitmap is alive.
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
  /// Owned; made from the members on the first read; null only when
  /// CreateBrushIndirect failed.
  HBRUSH Handle() const;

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
  /// Recreate when the brush is made already, or is a pattern brush.
  void Rebuild();
  HBRUSH Make() const;

  mutable HBRUSH Handle_ = nullptr;
};

/// @}
}  // namespace casement
