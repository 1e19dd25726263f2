#pragma once
// The glide of one ring's piece pictures to the cells they now belong to:
// the pictures as they stand, their targets, and a TGlide that says where
// each stands after every pass. It only moves the pictures.
#include "session/Glide.h"

#include <vector>

class QWidget;
class TBtn;

class TRingGlide {
public:
  TRingGlide(const TBtn& centre, int step);

  // One pass; answers true when every picture stands on its cell.
  bool Pass();
  // Every picture onto its cell at once.
  void Snap();

private:
  void MovePictures();

  std::vector<QWidget*> pictures_;
  TGlide glide_;
};
