#pragma once
// The keeper's own copy of the game in progress: the game last kept whole
// with every change since applied to it, each at a cost that does not grow
// with the history, so that the keeper can write it whole again whenever
// it likes without asking the session for it.
#include "model/MoveHistory.h"
#include "session/PlayerStore.h"
#include "session/SavedGame.h"

#include <vector>

class TKeptGame {
public:
  explicit TKeptGame(const TSavedGame& game);

  // Applies the change; false, with nothing changed, when it cannot be
  // applied (an undo with nothing done, a redo with nothing undone).
  bool Apply(const TKeptChange& change);

  // The game as it now stands, whole.
  TSavedGame Game() const;

private:
  TSavedGame figures_; // all but the history, which is in history_
  TMoveHistory history_;
  // The move count after each done step, so that taking back a restart
  // finds the count before it at once.
  std::vector<int> counts_;
};
