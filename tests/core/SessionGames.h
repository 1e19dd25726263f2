#pragma once
// Games for the session tests: a board set back to solved, a game in
// progress on a seeded scramble, so that every run plays the same game (a
// new game of the program is clock-seeded), and a session over a view that
// counts what the tests look for.
#include "core/FakePlayerStore.h"
#include "model/Board.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "session/GameSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sessiongames {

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
// positions reset at once (restart), with their causes, and the changes of
// the game's record.
class TCountingView : public TSessionView {
public:
  int Resets = 0;
  std::vector<TResetCause> ResetCauses;
  int Changes = 0;
  void BoardLeaving() override {}
  void BoardReplaced() override {}
  void TurnStarted(const TTurn&, TTurnCause) override {}
  void TurnLanded(const TTurn&, TTurnCause) override {}
  void StateChanged() override {}
  void ReportDue() override {}
  void PositionReset(TResetCause cause) override {
    ++Resets;
    ResetCauses.push_back(cause);
  }
  void GameChanged() override { ++Changes; }
};

// A session over a counting view, with a clock that stands still so that
// a game saved again equals the saved one.
struct TCountingGame {
  TCountingGame() : Session(View, Store, {1000, [] { return std::int64_t{0}; }}) {
    Store.Hint = false;
  }
  TCountingView View;
  TFakeStore Store;
  TGameSession Session;
  TBoard& Board() const { return *Session.Board(); }
  std::vector<int> Position() const { return Session.Board()->Colours(); }
  // Plays the turns as the player does, each landing before the next.
  void Play(const std::vector<TTurn>& turns) {
    for (const TTurn& turn : turns) {
      ASSERT_TRUE(Session.Turn(turn));
      Session.Land();
    }
  }
};

} // namespace sessiongames
