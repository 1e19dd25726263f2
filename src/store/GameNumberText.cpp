/*
 * Maps each fault of a game number to its catalogue text; None, like a value outside the
 * enumeration, gives an empty string.
 */
#include "store/GameNumberText.h"

#include "store/Catalogue.h"

std::string GameNumberFaultText(TGameNumberFault fault) {
  switch (fault) {
  case TGameNumberFault::None: return {};
  case TGameNumberFault::Shape: return Gyre::NUMSHAPETXT;
  case TGameNumberFault::Puzzle: return Gyre::NUMPUZZLETXT;
  case TGameNumberFault::Size: return Gyre::NUMSIZETXT;
  case TGameNumberFault::Game: return Gyre::NUMGAMETXT;
  case TGameNumberFault::Check: return Gyre::NUMCHECKTXT;
  }
  return {};
}
