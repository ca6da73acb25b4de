// Moving lines between a TStringList and a vector, for comparing lists with expected lines.
#pragma once

#include <string>
#include <vector>

#include "collections/string_list.h"

namespace casement_test {

using Lines = std::vector<std::string>;

inline Lines LinesOf(const casement::TStringList& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

inline void Fill(casement::TStringList& list, const Lines& lines) {
  for (const std::string& line : lines) list.Add(line);
}

}  // namespace casement_test
