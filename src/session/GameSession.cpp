#include "session/GameSession.h"

#include "model/BoardKinds.h"

namespace {

// A plan kept true by adding the way back of every turn off it grows with
// each such turn; past this it is given up and the solver asked afresh.
constexpr std::size_t MaxPlanLength = 4096;

} // namespace

TGameSession::TGameSession(TSessionView& view, TRules rules)
    : view_(view), rules_(std::move(rules)) {}

TGameSession::~TGameSession() = default;

bool TGameSession::Playing() const { return !idle_ && board_ && !board_->IsSolved(); }

// ================================================================ the puzzle

void TGameSession::NewBoard(int kind, int level, bool scramble) {
  Land();
  // A success report still due belongs to the board being replaced; the
  // hint belongs to the player and still comes.
  if (due_ == TReport::Success || due_ == TReport::Solved) due_ = TReport::None;
  ClearBoard();
  if (kind != 0) kind_ = kind;
  if (level != 0) level_ = level;
  board_ = CreateBoard(kind_, level_, scramble);
  idle_ = !scramble;
  moveCount_ = 0;
  history_.Clear();
  plan_.clear();
  planKnown_ = onPlan_ = false;
  ++generation_;
  view_.BoardReplaced();
  view_.StateChanged();
}

void TGameSession::ClearBoard() {
  Land();
  solving_ = false;
  if (!board_) return;
  view_.BoardLeaving();
  board_.reset();
}

// ===================================================================== turns

bool TGameSession::Turn(const TTurn& turn) {
  Land();
  const TBtn* centre = Playing() ? board_->CentreAt(turn.Row, turn.Col) : nullptr;
  if (!centre || centre->Ring.empty()) return false;
  // The player takes over from the solver.
  StopSolving();
  return Start(turn, TTurnCause::Made, TMover::Player);
}

bool TGameSession::Undo() {
  Land();
  if (!Playing() || !history_.CanUndo()) return false;
  StopSolving();
  const TMover by = history_.UndoMover();
  return Start(*history_.Undo(), TTurnCause::Undone, by);
}

bool TGameSession::Redo() {
  Land();
  if (!Playing() || !history_.CanRedo()) return false;
  StopSolving();
  const TMover by = history_.RedoMover();
  return Start(*history_.Redo(), TTurnCause::Redone, by);
}

bool TGameSession::SolverTurn(const TTurn& turn) {
  Land();
  if (!solving_ || !Playing()) return false;
  return Start(turn, TTurnCause::Solver, TMover::Solver);
}

bool TGameSession::Start(const TTurn& turn, TTurnCause cause, TMover by) {
  if (!Play(*board_, turn)) return false;
  if (cause == TTurnCause::Made || cause == TTurnCause::Solver) history_.Made(turn, by);
  ++generation_;
  running_ = turn;
  runningCause_ = cause;
  runningMover_ = by;
  FollowPlan(turn, cause);
  view_.TurnStarted(turn, cause);
  view_.StateChanged();
  return true;
}

void TGameSession::Land() {
  if (!running_) return;
  const TTurn turn = *running_;
  running_.reset();
  // A turn taken back takes back exactly what it added: a move, and a step
  // toward the hint only when it was the player's own.
  const int step = runningCause_ == TTurnCause::Undone ? -1 : 1;
  moveCount_ += step;
  const bool players = runningMover_ == TMover::Player;
  if (players) hintTurns_ += step;
  view_.TurnLanded(turn, runningCause_);

  if (board_->IsSolved()) {
    // The solver's own turn, or the player replaying it, is the computer's
    // solution, not the player's. Either report takes the place of a hint
    // the same turn would bring.
    Arm(players ? TReport::Success : TReport::Solved);
    solving_ = false;
  } else if (players && step > 0 && !hintGiven_ && hintTurns_ == rules_.HintAt &&
             rules_.HintEnabled && rules_.HintEnabled()) {
    Arm(TReport::Hint);
  }
  view_.StateChanged();
}

// =================================================================== reports

void TGameSession::Arm(TReport report) {
  due_ = report;
  view_.ReportDue();
}

TReport TGameSession::TakeReport() {
  const TReport report = due_;
  due_ = TReport::None;
  if (report == TReport::None) return report;
  reportShowing_ = true;
  solving_ = false;
  if (report == TReport::Hint)
    hintGiven_ = true;
  else
    idle_ = true; // the game is over
  view_.StateChanged();
  return report;
}

void TGameSession::ReportClosed() { reportShowing_ = false; }

// ========================================================== the solver's plan

void TGameSession::FollowPlan(const TTurn& turn, TTurnCause cause) {
  if (!planKnown_) return;
  if (!plan_.empty() && plan_.front() == turn) {
    plan_.pop_front();
  } else {
    // Off the plan: the way back onto it leads on.
    plan_.push_front(Reversed(turn));
    onPlan_ = false;
  }
  if (cause == TTurnCause::Undone || cause == TTurnCause::Redone) onPlan_ = false;
  if (plan_.size() > MaxPlanLength) {
    plan_.clear();
    planKnown_ = false;
  }
}

bool TGameSession::WantsPlan() const { return Playing() && (!planKnown_ || !onPlan_); }

bool TGameSession::OfferPlan(std::uint64_t generation, const std::vector<TTurn>& turns) {
  if (generation != generation_ || !board_) return planKnown_;
  // No turns for an unsolved board: the solver found no way.
  if (turns.empty() && !board_->IsSolved()) return planKnown_;
  onPlan_ = true;
  // A longer answer than the way known would let a player who follows the
  // shown moves go round in circles.
  if (planKnown_ && plan_.size() < turns.size()) return true;
  plan_.assign(turns.begin(), turns.end());
  planKnown_ = true;
  return true;
}

std::optional<TTurn> TGameSession::NextPlannedTurn() const {
  if (!planKnown_ || plan_.empty() || !Playing()) return std::nullopt;
  return plan_.front();
}

// ===================================================================== solve

bool TGameSession::StartSolving() {
  Land();
  if (!Playing() || solving_ || due_ != TReport::None || reportShowing_) return false;
  solving_ = true;
  view_.StateChanged();
  return true;
}

void TGameSession::StopSolving() {
  if (!solving_) return;
  solving_ = false;
  view_.StateChanged();
}
