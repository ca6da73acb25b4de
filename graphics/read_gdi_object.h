#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup graphics
/// @{
namespace detail {

/// GetObjectA of a GDI object that must be alive and of the given OBJ_* type, into a whole T
/// (LOGPEN, LOGBRUSH, LOGFONTA, ...). False, with nothing to rely on in description, for a null
/// handle, an object of another type, or a shorter answer.
template <class T>
bool ReadGdiObject(HGDIOBJ object, DWORD type, T& description) {
  return object && GetObjectType(object) == type &&
         GetObjectA(object, sizeof(T), &description) == static_cast<int>(sizeof(T));
}

}  // namespace detail
/// @}
}  // namespace casement
