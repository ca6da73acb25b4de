#pragma once

#include <cstddef>

namespace casement {
/// @addtogroup collections
/// @{

/// Whether index addresses one of count entries (0 to count - 1). The lists take 32-bit signed
/// indexes and do nothing for any index outside their entries.
inline bool IndexInRange(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

/// @}
}  // namespace casement
