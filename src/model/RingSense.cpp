#include "model/RingSense.h"

TRingSense AdvanceSense(const TBtn& centre) {
  // Twice the signed area the ring's path encloses, cell by cell in ring
  // order. With rows growing downwards a positive area is a clockwise path;
  // a path that crosses itself cancels out to nothing.
  const auto& ring = centre.Ring;
  long long area = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const TPnt& a = *ring[i];
    const TPnt& b = *ring[(i + 1) % ring.size()];
    area += static_cast<long long>(a.Col) * b.Row - static_cast<long long>(b.Col) * a.Row;
  }
  if (area > 0) return TRingSense::Clockwise;
  if (area < 0) return TRingSense::Anticlockwise;
  return TRingSense::Neither;
}
