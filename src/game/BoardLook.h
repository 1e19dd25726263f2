#pragma once
// What keyboard play and solver play may change of the board's look: the
// lowered ring, the status text, the glyph of a centre's button, and the
// hover look of what the pointer rests on; and what a screen reader says. The main window provides
// it; the two helpers never see the window itself.
#include <string>

class TBtn;
class TCustBtn;

class TBoardLook {
public:
  virtual ~TBoardLook() = default;
  // Lowers the frames of the centre's ring and raises any lowered before;
  // nullptr raises them only. No ring is lowered while no game is on.
  virtual void LowerRing(const TBtn* centre) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // The button made for the centre; nullptr when there is none.
  virtual TCustBtn* ButtonOf(const TBtn* centre) const = 0;
  // The status text and lowered ring that fit what the pointer rests on,
  // after something else (a solve, the keys) had them.
  virtual void ShowHoverLook() = 0;
  // Has a screen reader say the line at once, wherever the focus is.
  virtual void Say(const std::string& line) = 0;
};
