/*
 * Two stacks meet at the present position: undo moves the top step of one onto the other, and redo
 * moves it back. Recording a new turn or restart empties the undone stack. No board is touched
 * here.
 */
#include "model/MoveHistory.h"

#include <algorithm>

void TMoveHistory::Made(const TTurn& turn, TMover by) {
  made_.push_back({false, turn, by});
  undone_.clear();
}

void TMoveHistory::Restarted() {
  made_.push_back({true, {}, TMover::Player});
  undone_.clear();
}

std::optional<THistoryStep> TMoveHistory::UndoStep() {
  if (made_.empty()) return std::nullopt;
  const THistoryStep step = made_.back();
  made_.pop_back();
  undone_.push_back(step);
  return step;
}

std::optional<THistoryStep> TMoveHistory::RedoStep() {
  if (undone_.empty()) return std::nullopt;
  const THistoryStep step = undone_.back();
  undone_.pop_back();
  made_.push_back(step);
  return step;
}

std::optional<TTurn> TMoveHistory::Undo() {
  // Checked before UndoStep pops, so a restart stays in place and the optional read below holds a
  // step.
  if (made_.empty() || made_.back().Restart) return std::nullopt;
  return Reversed(UndoStep()->Turn);
}

std::optional<TTurn> TMoveHistory::Redo() {
  if (undone_.empty() || undone_.back().Restart) return std::nullopt;
  return RedoStep()->Turn;
}

std::vector<TTurn> TMoveHistory::PathFromStart() const {
  const auto restart = std::find_if(made_.rbegin(), made_.rend(),
                                    [](const THistoryStep& step) { return step.Restart; });
  std::vector<TTurn> path;
  // base() is the element just after the latest restart, or the beginning when there is none.
  for (auto step = restart.base(); step != made_.end(); ++step)
    path.push_back(step->Turn);
  return path;
}

std::vector<THistoryStep> TMoveHistory::Steps() const {
  std::vector<THistoryStep> steps = made_;
  steps.insert(steps.end(), undone_.rbegin(), undone_.rend());
  return steps;
}

void TMoveHistory::Load(const std::vector<THistoryStep>& steps, int place) {
  const auto done =
      static_cast<std::ptrdiff_t>(std::clamp(place, 0, static_cast<int>(steps.size())));
  made_.assign(steps.begin(), steps.begin() + done);
  // Reversed, so the next to redo ends up last: of five steps with place 3, undone_ gets the
  // fifth, then the fourth.
  undone_.assign(steps.rbegin(), steps.rend() - done);
}

void TMoveHistory::DropOldest(int count) {
  auto n = std::min(made_.size(), static_cast<std::size_t>(std::max(count, 0)));
  // Searches only the kept steps, newest first: with six steps, the fourth a restart, count 2
  // becomes 4.
  for (std::size_t i = made_.size(); i > n; --i)
    if (made_[i - 1].Restart) {
      n = i;
      break;
    }
  made_.erase(made_.begin(), made_.begin() + static_cast<std::ptrdiff_t>(n));
}

void TMoveHistory::Clear() {
  made_.clear();
  undone_.clear();
}
