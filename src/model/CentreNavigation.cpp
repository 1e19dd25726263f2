#include "model/CentreNavigation.h"

#include <cstdlib>
#include <limits>
#include <tuple>

namespace {

template <typename Visit> void ForEachWorkingCentre(const TBoard& board, Visit visit) {
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (TBtn* centre = board.CentreAt(r, c); centre && !centre->Ring.empty()) visit(*centre);
}

} // namespace

TBtn* MiddleCentre(const TBoard& board) {
  // In doubled units, so that the middle of an odd count stays whole.
  const int middleRow = board.RowCount, middleCol = board.ColCount;
  TBtn* best = nullptr;
  int bestDistance = std::numeric_limits<int>::max();
  ForEachWorkingCentre(board, [&](TBtn& centre) {
    const int dr = 2 * centre.Row - middleRow, dc = 2 * centre.Col - middleCol;
    const int distance = dr * dr + dc * dc;
    // Reading order visits the upper and left ones first: a tie keeps them.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &centre;
    }
  });
  return best;
}

TBtn* NeighbourCentre(const TBoard& board, const TBtn& from, TDirection direction) {
  TBtn* best = nullptr;
  std::tuple<int, int, int> bestKey{std::numeric_limits<int>::max(), 0, 0};
  ForEachWorkingCentre(board, [&](TBtn& centre) {
    const int dr = centre.Row - from.Row, dc = centre.Col - from.Col;
    // `side` counts positive clockwise of the direction: below for Right,
    // left for Down, above for Left, right for Up.
    int ahead = 0, side = 0;
    switch (direction) {
    case TDirection::Left:
      ahead = -dc;
      side = -dr;
      break;
    case TDirection::Right:
      ahead = dc;
      side = dr;
      break;
    case TDirection::Up:
      ahead = -dr;
      side = dc;
      break;
    case TDirection::Down:
      ahead = dr;
      side = -dc;
      break;
    }
    if (ahead <= 0 || std::abs(side) > ahead) return;
    // Equally near: the one less to the side, then the one clockwise. The
    // clockwise turn makes a round of the four arrows come back by the
    // other side, so that no centre of a sparse layout is out of reach.
    const std::tuple key{ahead * ahead + side * side, std::abs(side), -side};
    if (key < bestKey) {
      bestKey = key;
      best = &centre;
    }
  });
  return best;
}
