#include "model/MoveHistory.h"

void TMoveHistory::Made(const TTurn& turn, TMover by) {
  made_.push_back({turn, by});
  undone_.clear();
}

std::optional<TTurn> TMoveHistory::Undo() {
  if (made_.empty()) return std::nullopt;
  const Step step = made_.back();
  made_.pop_back();
  undone_.push_back(step);
  return Reversed(step.Turn);
}

std::optional<TTurn> TMoveHistory::Redo() {
  if (undone_.empty()) return std::nullopt;
  const Step step = undone_.back();
  undone_.pop_back();
  made_.push_back(step);
  return step.Turn;
}

void TMoveHistory::Clear() {
  made_.clear();
  undone_.clear();
}
