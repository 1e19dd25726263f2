#pragma once
// The expected ring of every working centre of every puzzle kind and level,
// written out independently of the board code's shape formulas.
#include <map>
#include <utility>
#include <vector>

namespace rings {

using Place = std::pair<int, int>;                  // row, column
using Layout = std::map<Place, std::vector<Place>>; // centre -> ring, position 0 first

// Every working centre of the kind (1..8) at the level (1..3) with its ring;
// centres not listed have empty rings.
Layout Expected(int kind, int level);

// Grid size of a level: rows, columns.
Place GridOf(int level);

} // namespace rings
