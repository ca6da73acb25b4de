/// @file
/// The copier behind TBitmap's take-overs and TImageList's GetBitmap and GetMask. Internal to the
/// library: not part of its interface.
/// @ingroup graphics
#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup graphics
/// @{
namespace detail {

/// A new bitmap with the size, depth and pixels of `source`, or of the part of it that `area`
/// covers: a DIB section stays a DIB section (same header and colour table), any other bitmap
/// becomes a device-dependent bitmap of the same planes and bits per pixel. The pixels are read
/// with GetDIBits, so `source` may be selected into a device context. Null when `source` is not
/// a bitmap, the area is empty, or any step of the copy fails (nothing is left behind then). The
/// result belongs to the caller.
HBITMAP CopyBitmap(HBITMAP source, const RECT* area = nullptr);

}  // namespace detail
/// @}
}  // namespace casement
