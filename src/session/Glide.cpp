/*
 * Steps pieces toward their targets until one pass finds all of them close; later passes change
 * and count nothing.
 */
#include "session/Glide.h"

#include <algorithm>
#include <cstdlib>

TGlide::TGlide(std::vector<Piece> pieces, int step)
    : pieces_(std::move(pieces)), step_(std::max(1, step)), arrived_(pieces_.empty()) {}

bool TGlide::Pass() {
  if (arrived_) return true;
  ++passes_;
  const int s = step_;
  auto toward = [s](int from, int to) {
    return from > to ? from - s : from < to ? from + s : from;
  };
  std::size_t near = 0;
  for (Piece& piece : pieces_) {
    TGlidePoint& at = piece.At;
    const TGlidePoint& target = piece.Target;
    // Strictly less: with a step of 4, a piece going from 0 to 8 stands on 8 after two passes but
    // counts as near only in the third.
    if (std::abs(at.X - target.X) < s && std::abs(at.Y - target.Y) < s) {
      at = target;
      ++near;
    } else {
      at = {toward(at.X, target.X), toward(at.Y, target.Y)};
    }
  }
  arrived_ = near == pieces_.size();
  return arrived_;
}

void TGlide::Snap() {
  for (Piece& piece : pieces_)
    piece.At = piece.Target;
  arrived_ = true;
}
