// An application that brings its own manifest (the target property CASEMENT_OWN_MANIFEST): the
// library embeds none, so the program has no manifest resource.
#include "casement.h"

#include <cstdio>

int main() {
  if (FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)) != nullptr) {
    std::printf("package user (OWN): FAILED: the library embedded its manifest anyway\n");
    return 1;
  }
  std::printf("package user (OWN): ok\n");
  return 0;
}
