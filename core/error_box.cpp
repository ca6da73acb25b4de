/*
 * Gives Application.OnError, when set, the whole report and the answer, so MessageBoxA runs only
 * without it.
 */
#include "core/error_box.h"

#include "core/application.h"

namespace casement {

int ErrorBox(const std::string& text, const std::string& caption, UINT flags) {
  if (Application.OnError) return Application.OnError(text, caption, flags);
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
}

}  // namespace casement
