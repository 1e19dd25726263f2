#pragma once
// The solver in the window: "Show a move" marks the next turn of a solution
// on the board until the player's next action; "Solve" plays the rest of a
// solution turn by turn with the normal animation, until it is finished or
// the player stops it (Esc, F2 or a click, after the running turn).
//
// The solver works on a worker thread, on a copy of the position, so that
// the window answers meanwhile. Every change of the position makes the
// work under way worthless: it is stopped, and an answer that still comes
// for an older position is dropped.
#include "model/Turn.h"

#include <QObject>

#include <deque>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

class QShortcut;
class TPuz1;

class TSolverPlay : public QObject {
  Q_OBJECT
public:
  explicit TSolverPlay(TPuz1& window);
  ~TSolverPlay() override;

  // The menu commands.
  void ShowMove();
  void Solve();
  // Ends a solve after the running turn; nothing when none runs.
  void Stop();

  bool Solving() const { return solving_; }
  // The move on show, until the player's next action.
  const std::optional<TTurn>& ShownMove() const { return shown_; }
  // True while the worker looks for an answer.
  bool Thinking() const { return want_ != Want::Nothing; }

  // The position changed by anything but a solve's own turn (a player's
  // turn, undo, redo, a new board): what was asked of the solver is void.
  void PositionChanged();
  // A turn of the solve has arrived: the next one follows.
  void SolveTurnArrived();
  // The player did something: a move on show goes.
  void ClearShownMove();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class Want { Nothing, Move, Solution };

  void Ask(Want want);
  void Cancel();
  // A solve ends without a word: the caller says what comes next.
  void EndSolve();
  void TakeAnswer(int generation, const std::optional<std::vector<TTurn>>& turns);
  void Show(const TTurn& turn);
  void PlayNext();
  void WatchInput(bool on);

  TPuz1& window_;
  QShortcut* stopKey_ = nullptr;
  std::jthread worker_;
  int generation_ = 0; // of the position asked about
  Want want_ = Want::Nothing;
  std::optional<TTurn> shown_;
  std::deque<TTurn> solution_;
  bool solving_ = false;
  bool watching_ = false;
};
