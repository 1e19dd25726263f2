#pragma once
// The turns of one game, for undo and redo. It records what was played and
// by whom, and hands back the turn to play for an undo or a redo; the
// caller plays it.
#include "model/Turn.h"

#include <optional>
#include <vector>

// Who made a turn: the player's own turns count toward the one-time hint,
// the solver's do not.
enum class TMover { Player, Solver };

class TMoveHistory {
public:
  // A new turn: the turns undone before it can no longer be redone.
  void Made(const TTurn& turn, TMover by = TMover::Player);

  bool CanUndo() const { return !made_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Who made the turn that the next Undo takes back, or that the next
  // Redo plays again (the player when there is none).
  TMover UndoMover() const { return made_.empty() ? TMover::Player : made_.back().By; }
  TMover RedoMover() const { return undone_.empty() ? TMover::Player : undone_.back().By; }

  // The turn that takes back the latest one, now open to redo; none when
  // the game is back at its starting position.
  std::optional<TTurn> Undo();
  // The latest turn undone, to play again; none when nothing is undone.
  std::optional<TTurn> Redo();

  // A new board: nothing to undo or redo.
  void Clear();

private:
  struct Step {
    TTurn Turn;
    TMover By = TMover::Player;
  };
  std::vector<Step> made_;
  std::vector<Step> undone_;
};
