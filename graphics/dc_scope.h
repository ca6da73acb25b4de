/// @file
/// Device contexts held for the length of a scope, for the bitmap code. Internal to the library.
/// @ingroup graphics
#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup graphics
/// @{
namespace detail {

/// The screen's device context.
struct ScreenDC {
  /// GetDC(null).
  ScreenDC() : dc(GetDC(nullptr)) {}
  /// ReleaseDC.
  ~ScreenDC() { ReleaseDC(nullptr, dc); }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  /// The screen context (GetDC of null), released at the end of the scope.
  HDC dc;
};

/// A memory context for the calls that want one only to interpret colours (GetDIBits, SetDIBits,
/// CreateDIBSection): much cheaper to get than the screen's context.
struct InfoDC {
  /// CreateCompatibleDC(null).
  InfoDC() : dc(CreateCompatibleDC(nullptr)) {}
  /// DeleteDC.
  ~InfoDC() { DeleteDC(dc); }
  InfoDC(const InfoDC&) = delete;
  InfoDC& operator=(const InfoDC&) = delete;
  /// The memory context, deleted at the end of the scope.
  HDC dc;
};

/// A memory context compatible with `reference` holding `object`.
struct MemoryDC {
  /// Makes the context and selects object into it.
  MemoryDC(HDC reference, HGDIOBJ object)
      : dc(CreateCompatibleDC(reference)), previous(SelectObject(dc, object)) {}
  /// Selects the previous object back, then DeleteDC.
  ~MemoryDC() {
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  /// The memory context; deleted at the end of the scope, after the previous object went back.
  HDC dc;
  /// What the new context held before object.
  HGDIOBJ previous;
};

/// The text and background colours of a context set for a scope and given back at its end: the
/// blits between colour and monochrome images take their two colours from them.
struct ContextColors {
  /// Sets the context's text and background colours (SetTextColor, SetBkColor).
  ContextColors(HDC context, COLORREF text, COLORREF background)
      : dc(context), text(SetTextColor(dc, text)), background(SetBkColor(dc, background)) {}
  /// Gives the context its colours back.
  ~ContextColors() {
    SetTextColor(dc, text);
    SetBkColor(dc, background);
  }
  ContextColors(const ContextColors&) = delete;
  ContextColors& operator=(const ContextColors&) = delete;
  /// The context.
  HDC dc;
  /// The text colour it had before.
  COLORREF text;
  /// The background colour it had before.
  COLORREF background;
};

}  // namespace detail
/// @}
}  // namespace casement
