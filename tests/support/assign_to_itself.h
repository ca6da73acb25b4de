// Self-assignment through a second name, so tests of `x = x` state their intent without the
// compiler's self-assignment warning.
#pragma once

namespace casement_test {

template <class T>
void AssignToItself(T& object) {
  T& same = object;
  object = same;
}

}  // namespace casement_test
