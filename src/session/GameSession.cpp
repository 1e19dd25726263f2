#include "session/GameSession.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The turns that take back `path`, latest first.
std::vector<TTurn> WayBack(const std::vector<TTurn>& path) {
  std::vector<TTurn> back;
  for (auto turn = path.rbegin(); turn != path.rend(); ++turn)
    back.push_back(Reversed(*turn));
  return back;
}

// How the journal names a jump of every piece at once.
TKeptChange::TWhat KeptStep(TResetCause cause) {
  switch (cause) {
  case TResetCause::Undone: return TKeptChange::TWhat::Undone;
  case TResetCause::Redone: return TKeptChange::TWhat::Redone;
  case TResetCause::Restarted: break;
  }
  return TKeptChange::TWhat::Restarted;
}

// A plan kept true by adding the way back of every turn off it grows with
// each such turn; past this it is given up and the solver asked afresh.
constexpr std::size_t MaxPlanLength = 4096;

} // namespace

TGameSession::TGameSession(TSessionView& view, TPlayerStore& store, TRules rules)
    : view_(view), store_(store), rules_(std::move(rules)), clock_(rules_.Now) {}

TGameSession::~TGameSession() = default;

bool TGameSession::Playing() const { return !idle_ && board_ && !board_->IsSolved(); }

// ================================================================ the puzzle

void TGameSession::NewBoard(int kind, int level, bool scramble, bool newPictures) {
  if (newPictures) DrawPictures();
  if (!scramble) {
    number_.reset();
    if (kind != 0) kind_ = kind;
    if (level != 0) level_ = level;
    Replace(kind_, level_, CreateBoard(kind_, level_, false), false);
    Arrived();
    return;
  }
  // Every scrambled game has a number that lays it out again.
  Randomize();
  LayOut({kind != 0 ? kind : kind_, level != 0 ? level : level_, DrawGameSeed(ProgramRandom())});
}

void TGameSession::NewGame(const TGameNumber& number) {
  DrawPictures();
  LayOut(number);
}

void TGameSession::LayOut(const TGameNumber& number) {
  number_ = number;
  Replace(number.Kind, number.Level, LayOutGame(number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT),
          true);
  Arrived();
}

void TGameSession::DrawPictures() {
  Randomize();
  pictures_ = Random(4);
}

void TGameSession::SetPictures(int pictures) { pictures_ = std::clamp(pictures, 0, 3); }

void TGameSession::Arrived() {
  view_.BoardReplaced();
  view_.StateChanged();
  KeepWhole();
  view_.GameChanged();
}

void TGameSession::Load(const TSavedGame& game) {
  auto board = CreateBoard(game.Kind, game.Level, false);
  board->SetColours(game.Start);
  // A number is worth keeping only if it gives this very start here.
  number_.reset();
  if (game.Number) {
    const auto laidOut = LayOutGame(*game.Number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT);
    if (laidOut->Colours() == game.Start) number_ = game.Number;
  }
  TMoveHistory history;
  history.Load(game.Steps, game.Place);
  for (const TTurn& turn : history.PathFromStart())
    Play(*board, turn);
  const bool playing = !board->IsSolved();
  Replace(game.Kind, game.Level, std::move(board), playing);
  history_ = history;
  moveCount_ = static_cast<int>(history_.PathFromStart().size());
  hintTurns_ = game.HintTurns;
  par_ = game.Par;
  helped_ = game.Helped;
  SetPictures(game.Pictures);
  // The clock goes on from the saved time: at once for a game under way,
  // at the first turn for one not yet begun; a won game's time stays.
  clock_.Resume(game.PlayingTime, !game.Steps.empty() || game.PlayingTime > 0);
  if (!playing) clock_.Stop();
  // The window hears of the board once the whole game is in place.
  Arrived();
}

TSavedGame TGameSession::Save() const {
  TSavedGame game;
  game.Kind = kind_;
  game.Level = level_;
  game.Number = number_;
  if (board_) {
    game.Start = StartBoard()->Colours();
    game.MoveCount = static_cast<int>(history_.PathFromStart().size());
  }
  game.Steps = history_.Steps();
  game.Place = history_.Place();
  game.HintTurns = hintTurns_;
  game.PlayingTime = PlayingTime();
  game.Par = par_;
  game.Helped = helped_;
  game.Pictures = pictures_;
  // A gliding turn is on the board and in the history already; only the
  // player's count waits for its landing.
  if (running_ && runningMover_ == TMover::Player) game.HintTurns = HintTurnsAfter(runningCause_);
  return game;
}

int TGameSession::HintTurnsAfter(TTurnCause cause) const {
  // Counted without overflow: a saved game may bring any count a file holds.
  if (cause == TTurnCause::Undone) return hintTurns_ > 0 ? hintTurns_ - 1 : 0;
  return hintTurns_ < INT_MAX ? hintTurns_ + 1 : hintTurns_;
}

bool TGameSession::BringBackCutShort(bool adopt) {
  const TPlayerStore::TClaimed claimed = store_.ClaimGame(adopt);
  Note(TKeptPart::Game, claimed.Failure);
  if (!claimed.PutAside.empty()) {
    notices_.push_back({TKeptPart::PutAside, claimed.PutAsideReason, claimed.PutAside});
    view_.StorageChanged();
  }
  if (!claimed.Game) return false;
  Load(*claimed.Game);
  return true;
}

void TGameSession::Leave(bool abandoned) {
  Land();
  solving_ = false;
  if (!Playing()) return;
  if (abandoned) {
    idle_ = true;
    Note(TKeptPart::Game, store_.ForgetGame());
    return;
  }
  // The clock as it stands, so that the time played since the last turn
  // is not lost.
  Keep(TKeptChange::TWhat::Figures);
}

std::unique_ptr<TBoard> TGameSession::StartBoard() const {
  auto scratch = CreateBoard(kind_, level_, false);
  scratch->SetColours(board_->Colours());
  for (const TTurn& turn : WayBack(history_.PathFromStart()))
    Play(*scratch, turn);
  return scratch;
}

void TGameSession::Replace(int kind, int level, std::unique_ptr<TBoard> board, bool playing) {
  Land();
  // A success report still due belongs to the game being replaced; the
  // hint belongs to the player and still comes.
  if (due_ == TReport::Success || due_ == TReport::Solved) due_ = TReport::None;
  ClearBoard();
  kind_ = kind;
  level_ = level;
  board_ = std::move(board);
  idle_ = !playing;
  moveCount_ = 0;
  history_.Clear();
  plan_.clear();
  planKnown_ = onPlan_ = false;
  ++generation_;
  // Another game: its own par, help and clock.
  ++gameSerial_;
  par_.reset();
  helped_ = false;
  isGame_ = playing;
  clock_.Reset();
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
  const THistoryStep step = *history_.UndoStep();
  if (!step.Restart) return Start(Reversed(step.Turn), TTurnCause::Undone, by);
  // The position before the restart: the turns it took back, again.
  Jump(history_.PathFromStart(), TResetCause::Undone);
  return true;
}

bool TGameSession::Redo() {
  Land();
  if (!Playing() || !history_.CanRedo()) return false;
  StopSolving();
  const TMover by = history_.RedoMover();
  const std::vector<TTurn> path = history_.PathFromStart();
  const THistoryStep step = *history_.RedoStep();
  if (!step.Restart) return Start(step.Turn, TTurnCause::Redone, by);
  Jump(WayBack(path), TResetCause::Redone);
  return true;
}

bool TGameSession::CanRestart() const { return Playing() && !history_.PathFromStart().empty(); }

bool TGameSession::Restart() {
  Land();
  if (!CanRestart()) return false;
  StopSolving();
  const std::vector<TTurn> back = WayBack(history_.PathFromStart());
  history_.Restarted();
  Jump(back, TResetCause::Restarted);
  MakeRoom();
  return true;
}

void TGameSession::Jump(const std::vector<TTurn>& turns, TResetCause cause) {
  for (const TTurn& turn : turns)
    Play(*board_, turn);
  ++generation_;
  moveCount_ = static_cast<int>(history_.PathFromStart().size());
  // The way the solver knew led from another position.
  plan_.clear();
  planKnown_ = onPlan_ = false;
  view_.PositionReset(cause);
  view_.StateChanged();
  Keep(KeptStep(cause));
  view_.GameChanged();
}

bool TGameSession::SolverTurn(const TTurn& turn) {
  Land();
  if (!solving_ || !Playing()) return false;
  return Start(turn, TTurnCause::Solver, TMover::Solver);
}

bool TGameSession::Start(const TTurn& turn, TTurnCause cause, TMover by) {
  if (!Play(*board_, turn)) return false;
  if (cause == TTurnCause::Made || cause == TTurnCause::Solver) {
    history_.Made(turn, by);
    // The game's first turn starts its clock; undo and redo follow one.
    clock_.Start();
  }
  if (cause == TTurnCause::Solver) helped_ = true;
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
  if (players) hintTurns_ = HintTurnsAfter(runningCause_);
  view_.TurnLanded(turn, runningCause_);

  if (board_->IsSolved()) {
    clock_.Stop();
    Won(players);
    // The solver's own turn, or the player replaying it, is the computer's
    // solution, not the player's. Either report takes the place of a hint
    // the same turn would bring.
    Arm(players ? TReport::Success : TReport::Solved);
    solving_ = false;
  } else {
    using W = TKeptChange::TWhat;
    const W what = runningCause_ == TTurnCause::Undone   ? W::Undone
                   : runningCause_ == TTurnCause::Redone ? W::Redone
                                                         : W::Made;
    Keep(what, turn, runningMover_);
    if (what == W::Made) MakeRoom();
    if (players && step > 0 && !hintGiven_ && hintTurns_ == rules_.HintAt && store_.HintEnabled())
      Arm(TReport::Hint);
  }
  view_.StateChanged();
  view_.GameChanged();
}

void TGameSession::Won(bool players) {
  // Recorded now, before any report: a logout or a kill while the report
  // waits loses nothing. Only the player's own wins count.
  lastWin_ = {{moveCount_, par_, PlayingTime()}, helped_ || !players, false};
  if (!lastWin_.Helped) {
    const TPlayerStore::TRecorded recorded = store_.RecordWin(kind_, level_, lastWin_.Win);
    lastWin_.NewRecord = recorded.NewRecord;
    Note(TKeptPart::Records, recorded.Failure);
  }
  // A game won does not come back.
  Note(TKeptPart::Game, store_.ForgetGame());
}

void TGameSession::MakeRoom() {
  if (history_.Size() <= MaxHistory) return;
  // A tenth at a time, so that the game is kept whole again only once in
  // many turns.
  const std::vector<int> start = StartBoard()->Colours();
  history_.DropOldest(MaxHistory / 10);
  moveCount_ = static_cast<int>(history_.PathFromStart().size());
  // The number laid out the start given up.
  if (StartBoard()->Colours() != start) number_.reset();
  KeepWhole();
}

// ============================================================ clock, par, help

std::int64_t TGameSession::PlayingTime() const { return clock_.Elapsed(); }

void TGameSession::PauseClock(bool paused) { clock_.Pause(paused); }

void TGameSession::OfferPar(std::uint64_t gameSerial, int par) {
  // A par worked out for another game, for a board that is no game, or
  // after the game's own is known (a loaded game brings it) is dropped.
  if (gameSerial != gameSerial_ || !isGame_ || par_ || par < 0) return;
  par_ = par;
  view_.StateChanged();
  if (Playing()) Keep(TKeptChange::TWhat::Figures);
  view_.GameChanged();
}

TPosition TGameSession::StartPosition() const {
  if (!board_) return {};
  return CapturePosition(*StartBoard());
}

void TGameSession::NoteHelp() {
  if (helped_) return;
  helped_ = true;
  view_.StateChanged();
  if (Playing()) Keep(TKeptChange::TWhat::Figures);
  view_.GameChanged();
}

// =================================================================== reports

void TGameSession::Arm(TReport report) {
  due_ = report;
  dueSerial_ = gameSerial_;
  view_.ReportDue();
}

TReport TGameSession::TakeReport() {
  const TReport report = due_;
  due_ = TReport::None;
  if (report == TReport::None) return report;
  reportShowing_ = true;
  showing_ = report;
  solving_ = false;
  if (report == TReport::Hint) {
    hintGiven_ = true;
    Note(TKeptPart::Settings, store_.HintShown());
  } else {
    idle_ = true; // the game is over
  }
  view_.StateChanged();
  if (idle_) view_.GameChanged();
  return report;
}

void TGameSession::ReportClosed() {
  reportShowing_ = false;
  const TReport closed = std::exchange(showing_, TReport::None);
  // After a win a fresh board of the puzzle waits for a new game; a game
  // that came in while the report was up stays.
  if ((closed == TReport::Success || closed == TReport::Solved) && dueSerial_ == gameSerial_)
    NewBoard(0, 0, false);
}

// ====================================================== what outlives a game

void TGameSession::KeepWhole() {
  if (!Playing()) {
    Note(TKeptPart::Game, store_.ForgetGame());
    return;
  }
  Note(TKeptPart::Game, store_.KeepGame(Save()));
}

void TGameSession::Keep(TKeptChange::TWhat what, const TTurn& turn, TMover by) {
  if (!Playing()) return;
  TKeptChange change;
  change.What = what;
  change.Turn = turn;
  change.By = by;
  change.HintTurns = hintTurns_;
  change.PlayingTime = PlayingTime();
  change.Par = par_;
  change.Helped = helped_;
  Note(TKeptPart::Game, store_.KeepChange(change));
}

void TGameSession::Note(TKeptPart part, const std::string& failure) {
  std::string& told = faults_[static_cast<int>(part)];
  if (told == failure) return;
  told = failure;
  // A fault that clears needs no word; a new one, or another reason, does.
  if (failure.empty()) return;
  notices_.push_back({part, failure, {}});
  view_.StorageChanged();
}

std::vector<TStorageNotice> TGameSession::TakeStorageNotices() {
  return std::exchange(notices_, {});
}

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
