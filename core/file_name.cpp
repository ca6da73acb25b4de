/*
 * Cuts paths at the last backslash or dot that rfind reports, with npos deciding the result when
 * there is none.
 */
#include "core/file_name.h"

namespace casement {

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FilePathPart(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileExtPart(const std::string& path) {
  const size_t dot = path.rfind('.');
  // The 4 counts the dot too, so "a.jpeg" gives ".jpe".
  return dot == std::string::npos ? std::string() : path.substr(dot, 4);
}

std::string ReplaceFileExt(const std::string& path, const std::string& ext) {
  if (path.empty()) return std::string();
  // Without a dot, rfind gives npos and substr keeps the whole path: "readme" with "txt" becomes
  // "readme.txt".
  const std::string base = path.substr(0, path.rfind('.'));
  if (ext.empty()) return base;
  return ext.find('.') == std::string::npos ? base + "." + ext : base + ext;
}

}  // namespace casement
