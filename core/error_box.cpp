#include "core/error_box.h"

namespace casement {

int ErrorBox(const std::string& text, const std::string& caption, UINT flags) {
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
}

}  // namespace casement
