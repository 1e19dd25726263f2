#pragma once
// The glide of a turn's pieces to their new cells: pure arithmetic, ticked
// by the window's timer, which only moves the pictures to where it says.
//
// One pass moves every piece a step of `Step` pixels toward its target on
// each axis; a piece within a step of its target on both axes snaps onto
// it. The glide has arrived in the pass in which every piece snaps. While
// one axis is still far, the other goes on stepping and so crosses its
// target back and forth until both are close.
#include <vector>

struct TGlidePoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TGlidePoint&, const TGlidePoint&) = default;
};

class TGlide {
public:
  struct Piece {
    TGlidePoint At;
    TGlidePoint Target;
  };

  // A step below 1 would never arrive: it is taken as 1.
  TGlide(std::vector<Piece> pieces, int step);

  // One pass; answers true when every piece stands on its target (a glide
  // of no pieces has arrived at once).
  bool Pass();
  // Every piece onto its target at once.
  void Snap();
  bool Arrived() const { return arrived_; }
  int Passes() const { return passes_; }
  const std::vector<Piece>& Pieces() const { return pieces_; }

private:
  std::vector<Piece> pieces_;
  int step_ = 1;
  int passes_ = 0;
  bool arrived_ = false;
};
