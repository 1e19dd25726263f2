/*
 * Builds the lines spoken after a turn, a jump, a change of board or a shown move by filling names
 * and counts into the catalogue's global text templates. No state is kept here, and each call uses
 * the texts as they stand, so LoadCatalogue has to run first: until then the templates are empty
 * strings.
 */
#include "store/Announcements.h"

#include "model/RingSense.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

namespace {

// The way the turn carries the pieces round, as the board shows it: the
// right button advances the ring, the left one takes it back.
const std::string& WayWords(const TBtn& centre, const TTurn& turn) {
  // With an anticlockwise sense, a turn with Advance set gives SAYANTICLOCKTXT and one without it
  // SAYCLOCKTXT.
  switch (AdvanceSense(centre)) {
  case TRingSense::Clockwise: return turn.Advance ? Gyre::SAYCLOCKTXT : Gyre::SAYANTICLOCKTXT;
  case TRingSense::Anticlockwise: return turn.Advance ? Gyre::SAYANTICLOCKTXT : Gyre::SAYCLOCKTXT;
  case TRingSense::Neither: break;
  }
  // Without a sense of rotation the two directions still get different words.
  return turn.Advance ? Gyre::SAYOTHERWAYTXT : Gyre::SAYONEWAYTXT;
}

} // namespace

std::string TurnLine(const TBtn& centre, const TTurn& turn, TTurnCause cause, int moves) {
  const std::string count = std::to_string(moves);
  switch (cause) {
  case TTurnCause::Undone: return FillIn(Gyre::SAYUNDOTXT, {count});
  case TTurnCause::Redone: return FillIn(Gyre::SAYREDOTXT, {count});
  // The list order must match the template: the way fills %1, the count %2.
  case TTurnCause::Solver: return FillIn(Gyre::SAYSOLVERTXT, {WayWords(centre, turn), count});
  case TTurnCause::Made: break;
  }
  return FillIn(Gyre::SAYTURNTXT, {WayWords(centre, turn), count});
}

std::string JumpLine(TResetCause cause, int moves) {
  const std::string count = std::to_string(moves);
  switch (cause) {
  case TResetCause::Undone: return FillIn(Gyre::SAYUNDOTXT, {count});
  case TResetCause::Redone: return FillIn(Gyre::SAYREDOTXT, {count});
  case TResetCause::Restarted: break;
  }
  return FillIn(Gyre::SAYRESTARTTXT, {count});
}

std::string BoardLine(const std::string& puzzle, bool playing, int moves) {
  // SAYBOARDTXT takes the puzzle alone, so moves goes unused when no game is on.
  return playing ? FillIn(Gyre::SAYNEWGAMETXT, {puzzle, std::to_string(moves)})
                 : FillIn(Gyre::SAYBOARDTXT, {puzzle});
}

std::string ShownMoveLine(const std::string& statusText, const TTurn& turn) {
  return FillIn(Gyre::SAYNEXTTXT, {statusText, std::to_string(turn.Row), std::to_string(turn.Col)});
}
