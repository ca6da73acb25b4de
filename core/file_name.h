/// @file
/// File-name helpers on byte strings. The backslash is the only folder separator and the dot the
/// only extension separator; an empty path gives an empty result.
/// @ingroup core
#pragma once

#include <string>

namespace casement {
/// @addtogroup core
/// @{

/// The text after the last backslash; the whole path when it has none.
std::string FileNamePart(const std::string& path);
/// The text before the last backslash; empty when the path has none.
std::string FilePathPart(const std::string& path);
/// The last dot and at most three characters after it; empty when the path has no dot.
std::string FileExtPart(const std::string& path);
/// The path up to its last dot, then: nothing for an empty ext, "." + ext for an ext without a
/// dot, ext itself otherwise.
std::string ReplaceFileExt(const std::string& path, const std::string& ext);

/// @}
}  // namespace casement
