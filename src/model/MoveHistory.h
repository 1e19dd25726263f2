#pragma once
// The steps of one game, for undo and redo. It records what was played and
// by whom, and hands back the step to take back or to play again; the
// caller plays it. A step is a turn, or a restart that put the board back
// to the game's starting position: taking it back brings the position
// before it, the turns made since the start or the restart before.
#include "model/Turn.h"

#include <optional>
#include <vector>

// Who made a turn: the player's own turns count toward the one-time hint,
// the solver's do not.
enum class TMover { Player, Solver };

struct THistoryStep {
  bool Restart = false;
  TTurn Turn;                 // when not a restart
  TMover By = TMover::Player; // when not a restart

  friend bool operator==(const THistoryStep&, const THistoryStep&) = default;
};

class TMoveHistory {
public:
  // A new turn: the steps undone before it can no longer be redone.
  void Made(const TTurn& turn, TMover by = TMover::Player);
  // A restart, likewise.
  void Restarted();

  bool CanUndo() const { return !made_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Who made the turn that the next Undo takes back, or that the next
  // Redo plays again (the player when there is none, or for a restart).
  TMover UndoMover() const { return made_.empty() ? TMover::Player : made_.back().By; }
  TMover RedoMover() const { return undone_.empty() ? TMover::Player : undone_.back().By; }

  // The step taken back, now open to redo; none when the game is back at
  // its starting position. For a turn, the caller plays its reverse; for a
  // restart, the turns of PathFromStart() (now those before the restart).
  std::optional<THistoryStep> UndoStep();
  // The latest step undone, to play again; none when nothing is undone.
  std::optional<THistoryStep> RedoStep();
  // The turn that takes back the latest one, when the latest step is a
  // turn (Undo of a turn); none otherwise, changing nothing.
  std::optional<TTurn> Undo();
  // The latest turn undone, when it is a turn; none otherwise.
  std::optional<TTurn> Redo();

  // The turns done since the start or the latest restart done, in order:
  // played from the starting position, they give the present position.
  std::vector<TTurn> PathFromStart() const;

  // Every step in the order made, the ones undone after the done ones (the
  // next to redo first), and how many are done.
  std::vector<THistoryStep> Steps() const;
  int Place() const { return static_cast<int>(made_.size()); }
  // Puts back a history given as Steps() and Place() give it; place is
  // brought into 0..steps.size().
  void Load(const std::vector<THistoryStep>& steps, int place);

  // A new board: nothing to undo or redo.
  void Clear();
  // Every step, done and undone.
  int Size() const { return static_cast<int>(made_.size() + undone_.size()); }
  // Gives up at least the `count` oldest steps done: they can no longer be
  // taken back. A restart among the steps kept would lead back to a start
  // that is gone, so the steps up to the latest restart go too; the
  // position the steps given up led to is the start of PathFromStart.
  void DropOldest(int count);

private:
  std::vector<THistoryStep> made_;
  std::vector<THistoryStep> undone_; // the next to redo last
};
