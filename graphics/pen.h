#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup graphics
/// @{

/// A pen that owns one GDI pen (CreatePenIndirect) and rebuilds it whenever
/// one of its attributes changes. A pen still selected into a device context
/// cannot be deleted by GDI, so users select it only for the length of a call.
///
/// The GDI pen is made when it is first needed (a read of Handle, or
/// Recreate); until then a change only records the attribute. Once made,
/// every change rebuilds it at once.
class TPen {
 public:
  // construction
  /// @name Construction
  //@{
  TPen();  // solid black pen one unit wide
  /// A pen of that style, colour and width (LOGPEN lopnStyle, lopnColor, lopnWidth.x).
  TPen(UINT style, COLORREF color, int width);
  TPen(const TPen& source);  // a default pen, then assignment from source
  ~TPen();                   // DeleteObject of Handle

  /// Reads the pen's LOGPEN with GetObjectA and builds a pen of its own from
  /// it; the given handle stays the caller's. A null handle changes nothing.
  TPen& operator=(HPEN pen);
  /// As assignment from source.Handle(); Mode is not copied. A source without
  /// a handle changes nothing.
  TPen& operator=(const TPen& source);

  //@}
  // properties
  /// @name Properties
  //@{
  /// Raster mix mode, R2_COPYPEN at first; stored only, never applied.
  int Mode() const;
  void Mode(int value);
  COLORREF Color() const;  // LOGPEN lopnColor
  void Color(COLORREF value);
  UINT Style() const;  // PS_* value, LOGPEN lopnStyle
  void Style(UINT value);
  int Width() const;  // LOGPEN lopnWidth.x in logical units
  void Width(int value);
  /// Owned; made from the members on the first read; null only when
  /// CreatePenIndirect failed.
  HPEN Handle() const;

  //@}
  // operations
  /// @name Operations
  //@{
  /// Deletes the current pen, then CreatePenIndirect from the members.
  HPEN Recreate();
  /// The class name, "TPen".
  static std::string TypeName();

  //@}
 private:
  int Mode_ = R2_COPYPEN;
  COLORREF Color_ = 0;
  UINT Style_ = PS_SOLID;
  int Width_ = 1;
  /// Recreate when the pen is made already.
  void Rebuild();
  HPEN Make() const;

  mutable HPEN Handle_ = nullptr;
};

/// @}
}  // namespace casement
