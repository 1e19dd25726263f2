#pragma once
// Games for the session tests: a board's colours, a board set back to
// solved, and a game in progress on a seeded scramble, so that every run
// plays the same game (a new game of the program is clock-seeded).
#include "model/Board.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "session/GameSession.h"

#include <cstdint>
#include <vector>

namespace sessiongames {

inline std::vector<int> Colours(const TBoard& board) {
  std::vector<int> colours;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      colours.push_back(board.CellAt(r, c)->Colour);
  return colours;
}

inline void SetSolved(TBoard& board) {
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      board.CellAt(r, c)->Colour = r;
}

inline void StartScrambled(TGameSession& session, int kind, int level, std::uint64_t seed) {
  session.NewBoard(kind, level, true);
  SetSolved(*session.Board());
  TRandom random(seed);
  Scramble(*session.Board(), 3, 33, random);
}

// A view that shows nothing and counts what the tests look for: the
// positions reset at once (restart) and the changes of the game's record.
class TCountingView : public TSessionView {
public:
  int Resets = 0;
  int Changes = 0;
  void BoardLeaving() override {}
  void BoardReplaced() override {}
  void TurnStarted(const TTurn&, TTurnCause) override {}
  void TurnLanded(const TTurn&, TTurnCause) override {}
  void StateChanged() override {}
  void ReportDue() override {}
  void PositionReset() override { ++Resets; }
  void GameChanged() override { ++Changes; }
};

} // namespace sessiongames
