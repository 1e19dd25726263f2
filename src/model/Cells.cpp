#include "model/Cells.h"

#include <cstddef>
#include <utility>

void TPnt::Assign(const TPnt& source) {
  Colour = source.Colour;
  Image = source.Image;
}

// The contents are exchanged field by field: the same effect as going
// through a temporary cell and Assign, without building one for each of
// the thousands of exchanges a scramble makes.
void SwapContents(TPnt& a, TPnt& b) {
  std::swap(a.Colour, b.Colour);
  std::swap(a.Image, b.Image);
}

TPnt& TBtn::RingCell(int index) const { return *Ring.at(static_cast<std::size_t>(index)); }

// Both turns are chains of neighbour exchanges; for a ring without repeated
// cells that is the plain one-step rotation.
void TBtn::Advance() {
  for (int i = static_cast<int>(Ring.size()) - 1; i >= 1; --i)
    SwapContents(*Ring[i], *Ring[i - 1]);
}

void TBtn::Retreat() {
  for (int i = 0; i + 1 < static_cast<int>(Ring.size()); ++i)
    SwapContents(*Ring[i], *Ring[i + 1]);
}
