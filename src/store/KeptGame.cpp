/*
 * Splits a saved game into figures without steps, a history and one move count per done step,
 * which Apply changes together and Game joins again. The counts must stay as many as the history's
 * place, since the last one is the current move count.
 */
#include "store/KeptGame.h"

#include <utility>

TKeptGame::TKeptGame(const TSavedGame& game) : figures_(game) {
  figures_.Steps.clear();
  history_.Load(game.Steps, game.Place);
  int moves = 0;
  // Only done steps get a count: move, move, restart, move gives 1, 2, 0, 1.
  for (int i = 0; i < history_.Place(); ++i) {
    moves = game.Steps[static_cast<std::size_t>(i)].Restart ? 0 : moves + 1;
    counts_.push_back(moves);
  }
}

bool TKeptGame::Apply(const TKeptChange& change) {
  const int moves = counts_.empty() ? 0 : counts_.back();
  switch (change.What) {
  case TKeptChange::TWhat::Made:
    history_.Made(change.Turn, change.By);
    counts_.push_back(moves + 1);
    break;
  case TKeptChange::TWhat::Restarted:
    history_.Restarted();
    counts_.push_back(0);
    break;
  case TKeptChange::TWhat::Undone:
    // Returning here leaves the counts and the figures untouched.
    if (!history_.UndoStep()) return false;
    counts_.pop_back();
    break;
  case TKeptChange::TWhat::Redone:
    if (const auto step = history_.RedoStep())
      counts_.push_back(step->Restart ? 0 : moves + 1);
    else
      return false;
    break;
  case TKeptChange::TWhat::Figures: break;
  }
  figures_.HintTurns = change.HintTurns;
  figures_.PlayingTime = change.PlayingTime;
  figures_.Par = change.Par;
  figures_.Helped = change.Helped;
  return true;
}

TSavedGame TKeptGame::Game() const {
  TSavedGame game = figures_;
  game.Steps = history_.Steps();
  game.Place = history_.Place();
  game.MoveCount = counts_.empty() ? 0 : counts_.back();
  return game;
}
