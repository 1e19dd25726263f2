#include "model/MoveHistory.h"

void TMoveHistory::Made(const TTurn& turn) {
  made_.push_back(turn);
  undone_.clear();
}

std::optional<TTurn> TMoveHistory::Undo() {
  if (made_.empty()) return std::nullopt;
  const TTurn turn = made_.back();
  made_.pop_back();
  undone_.push_back(turn);
  return Reversed(turn);
}

std::optional<TTurn> TMoveHistory::Redo() {
  if (undone_.empty()) return std::nullopt;
  const TTurn turn = undone_.back();
  undone_.pop_back();
  made_.push_back(turn);
  return turn;
}

void TMoveHistory::Clear() {
  made_.clear();
  undone_.clear();
}
