/// @file
/// The check TBitmap::LoadFromFile makes before handing a BMP file to the system. Internal to the
/// library: not part of its interface.
///
/// The system's loader trusts the file: under Wine a width of -2147483648 loads as a bitmap of
/// negative width (whose stretched drawing then divides by zero), and a pixel offset far past the
/// end of the file or too few bytes of pixel data crash LoadImageA itself. So a file is loaded
/// only when its headers describe an image the system can hold and whose every byte is inside the
/// file.
/// @ingroup graphics
#pragma once

#include <cstddef>
#include <cstdint>

namespace casement {
/// @addtogroup graphics
/// @{
namespace detail {

/// Bytes a check needs from the start of a file at most: the file header, the largest info
/// header (BITMAPV5HEADER) and three colour masks.
constexpr std::size_t kBmpHeadBytes = 14 + 124 + 12;

/// Whether a BMP file of file_size bytes, starting with the head bytes read from it (as many as it
/// has, up to kBmpHeadBytes), may be given to LoadImageA. It must have:
///   - "BM", and an info header of a known size: 12 (BITMAPCOREHEADER), 40 (BITMAPINFOHEADER),
///     52, 56 (with colour masks), 108 (BITMAPV4HEADER) or 124 (BITMAPV5HEADER);
///   - one plane, 1, 4, 8, 16, 24 or 32 bits per pixel, and BI_RGB, BI_RLE8 (8 bits), BI_RLE4 (4
///     bits) or BI_BITFIELDS (16 and 32 bits) compression;
///   - a positive width and a non-zero height (negative: rows top first, uncompressed only) whose
///     image, as 32-bit pixels (the deepest bitmap the system makes from it), stays under 2 GB;
///   - the colour masks and colour table between the headers and the pixel offset, and the pixels
///     inside the file: rows of whole 32-bit units for an uncompressed image, biSizeImage bytes
///     (non-zero) for a compressed one.
bool BmpFileLoadable(const unsigned char* head, std::size_t head_size, std::uint64_t file_size);

}  // namespace detail
/// @}
}  // namespace casement
