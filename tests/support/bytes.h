// Byte-wise comparison for values the host must keep exactly.
#pragma once

#include <cstring>

namespace corvane {

// Whether two values hold the same bytes, the unused bytes of colour unions
// included.
template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace corvane
