#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup graphics
/// @{

/// A font that owns one GDI font (CreateFontIndirectA) plus a text colour.
/// Every change rebuilds the font, sends WM_SETFONT to ParentWindow and
/// raises OnChange.
///
/// The GDI font is made when it is first needed: by a read of Handle, by
/// WM_SETFONT to ParentWindow, or by Recreate. Until then a change only
/// records the attributes the font is to be made from; once made, every
/// change rebuilds it at once as described. A font that is constructed and
/// destroyed without ever being needed makes no GDI object. Sizes are points; the conversion to and
/// from the GDI height uses the screen's LOGPIXELSY, which is fixed for the life of the
/// process and read once:
/// <pre>
///   height = -MulDiv(Size, dpi, 72)
///   Size   = round-half-to-even(height * -72 / dpi)
/// </pre>
class TFont {
 public:
  // construction
  /// @name Construction
  //@{
  TFont();  // "Tahoma", 8 points; sends nothing, raises nothing, makes no GDI font yet
  /// A default font (no window, no owner, no slot), then assignment.
  TFont(const TFont& source);
  ~TFont();  // DeleteObject of Handle

  /// Takes over the font's LOGFONTA (GetObjectA): members from its fields,
  /// and a font of its own built from exactly that LOGFONTA, character set
  /// included. Color is kept. Sends WM_SETFONT and raises OnChange. The given
  /// handle stays the caller's; a null handle changes nothing.
  TFont& operator=(HFONT font);
  /// With a source handle: as assignment from it, and Color from the source.
  /// Without one: the source's members are copied and the font rebuilt.
  /// ParentWindow, Owner and OnChange stay this font's own.
  TFont& operator=(const TFont& source);

  //@}
  // properties
  /// @name Properties
  //@{
  /// Text colour for whoever draws with the font; not part of the GDI font,
  /// yet setting it rebuilds like every other attribute.
  COLORREF Color() const;
  void Color(COLORREF value);
  int Bold() const;  // non-zero: FW_BOLD, zero: FW_NORMAL
  void Bold(int value);
  int Italic() const;  // low byte becomes lfItalic
  void Italic(int value);
  int Underline() const;  // low byte becomes lfUnderline
  void Underline(int value);
  int StrikeOut() const;  // low byte becomes lfStrikeOut
  void StrikeOut(int value);
  int Size() const;  // points; negative for a font taken over with a cell height
  void Size(int value);
  /// Character set of the last font taken over; fonts built from the
  /// members always use DEFAULT_CHARSET.
  int CharSet() const;
  void CharSet(int value);
  std::string Name() const;  // face name; the GDI font gets its first 31 chars
  void Name(const std::string& value);
  /// Window sent WM_SETFONT(Handle, TRUE) after each change, and at once
  /// when set to a non-null window. Never destroyed by the font.
  HWND ParentWindow() const;
  void ParentWindow(HWND value);
  /// The object that embeds the font; only its OnChange handler reads it.
  void* Owner = nullptr;
  HFONT Handle() const;  // owned; made from the recorded attributes on the first read

  //@}
  // operations
  /// @name Operations
  //@{
  /// Deletes the current font, builds a new one from the members (at once),
  /// sends WM_SETFONT to ParentWindow and raises OnChange.
  HFONT Recreate();
  /// The class name, "TFont".
  static std::string TypeName();

  //@}
  // event slots
  /// @name Event slots
  //@{
  /// Called with the font after every rebuild and every assignment.
  void (*OnChange)(TFont* sender) = nullptr;

  //@}
 private:
  /// Members from a font's LOGFONTA, then Build from exactly that LOGFONTA.
  void TakeOver(const LOGFONTA& attributes);
  /// The LOGFONTA of the members.
  LOGFONTA MemberAttributes() const;
  /// Records attributes as what the font is made from; a font already made
  /// is replaced with CreateFontIndirectA(attributes) at once. Then sends
  /// WM_SETFONT to ParentWindow and raises OnChange.
  void Build(const LOGFONTA& attributes);
  /// WM_SETFONT(Handle, TRUE) to ParentWindow when there is one.
  void SendToParent() const;

  COLORREF Color_ = 0;
  int Bold_ = 0;
  int Italic_ = 0;
  int Underline_ = 0;
  int StrikeOut_ = 0;
  int Size_ = 8;
  int CharSet_ = 0;
  std::string Name_ = "Tahoma";
  HWND ParentWindow_ = nullptr;
  /// The font, once made; Attributes_ is what it is (or is to be) made from.
  mutable HFONT Handle_ = nullptr;
  LOGFONTA Attributes_{};
};

/// @}
}  // namespace casement
