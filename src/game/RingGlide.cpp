/*
 * Collects a ring's pictures and their glide pieces in two lists walked in the same order, so that
 * index i means the same picture in both. Each pass or snap moves the glide on first and then sets
 * the pictures from it in one batch.
 */
#include "game/RingGlide.h"

#include "controls/BoardControls.h"
#include "game/BoardView.h"
#include "model/Cells.h"

#include <QWidget>

namespace {

std::vector<QWidget*> PicturesOf(const TBtn& centre) {
  std::vector<QWidget*> pictures;
  for (const TPnt* cell : centre.Ring)
    if (auto* picture = dynamic_cast<QWidget*>(cell->Image)) pictures.push_back(picture);
  return pictures;
}

// The cast test has to match the one in PicturesOf: a cell skipped in one list only would pair the
// pictures after it with the wrong pieces.
std::vector<TGlide::Piece> PiecesOf(const TBtn& centre) {
  std::vector<TGlide::Piece> pieces;
  for (const TPnt* cell : centre.Ring)
    if (auto* picture = dynamic_cast<QWidget*>(cell->Image))
      pieces.push_back(
          {{picture->x(), picture->y()}, {PieceOrigin(cell->Col), PieceOrigin(cell->Row)}});
  return pieces;
}

} // namespace

TRingGlide::TRingGlide(const TBtn& centre, int step)
    : pictures_(PicturesOf(centre)), glide_(PiecesOf(centre), step) {}

bool TRingGlide::Pass() {
  const bool arrived = glide_.Pass();
  MovePictures();
  return arrived;
}

void TRingGlide::Snap() {
  glide_.Snap();
  MovePictures();
}

void TRingGlide::MovePictures() {
  const auto& pieces = glide_.Pieces();
  std::vector<std::pair<QWidget*, QPoint>> moves;
  for (std::size_t i = 0; i < pictures_.size(); ++i)
    moves.emplace_back(pictures_[i], QPoint(pieces[i].At.X, pieces[i].At.Y));
  MoveControls(moves);
}
