#pragma once
// The turns of one game, for undo and redo. It records what was played and
// hands back the turn to play for an undo or a redo; the caller plays it.
#include "model/Turn.h"

#include <optional>
#include <vector>

class TMoveHistory {
public:
  // A new turn of the player: the turns undone before it can no longer be
  // redone.
  void Made(const TTurn& turn);

  bool CanUndo() const { return !made_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }

  // The turn that takes back the latest one, now open to redo; none when
  // the game is back at its starting position.
  std::optional<TTurn> Undo();
  // The latest turn undone, to play again; none when nothing is undone.
  std::optional<TTurn> Redo();

  // A new board: nothing to undo or redo.
  void Clear();

private:
  std::vector<TTurn> made_;
  std::vector<TTurn> undone_;
};
