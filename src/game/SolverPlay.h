#pragma once
// The solver in the window: "Show a move" marks the next turn of the
// session's plan on the board until the player's next action; "Solve"
// plays the rest of the plan turn by turn with the normal animation, until
// it is finished or the player stops it (Esc, F2 or a click, after the
// running turn).
//
// The solver works on a worker thread, on a copy of the position, so that
// the window answers meanwhile; it is asked only when the session wants a
// plan. Every change of the position makes the work under way worthless:
// it is stopped, and an answer that still comes for an older position is
// dropped.
#include "model/Turn.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

class QShortcut;
class QWidget;
class TBoardLook;
class TBtn;
class TGameSession;
class TKeyboardPlay;

class TSolverPlay : public QObject {
  Q_OBJECT
public:
  TSolverPlay(QWidget& window, TGameSession& session, TBoardLook& look, TKeyboardPlay& keys);
  ~TSolverPlay() override;

  // The menu commands.
  void ShowMove();
  void Solve();
  // Ends a solve; the running turn lands at once. Nothing when none runs.
  void Stop();

  bool Solving() const;
  // The move on show, until the player's next action.
  const std::optional<TTurn>& ShownMove() const { return shown_; }
  // True when the move on show turns this centre.
  bool ShowsMoveOn(const TBtn* centre) const;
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

  // Asks the worker for a plan, or answers at once from the plan known.
  void Ask(Want want);
  void Cancel();
  // A solve ends without a word: the caller says what comes next.
  void EndSolve();
  void TakeAnswer(std::uint64_t generation, Want want,
                  const std::optional<std::vector<TTurn>>& turns);
  void Answer(Want want);
  void Show(const TTurn& turn);
  void PlayNext();
  void WatchInput(bool on);

  QWidget& window_;
  TGameSession& session_;
  TBoardLook& look_;
  TKeyboardPlay& keys_;
  QShortcut* stopKey_ = nullptr;
  std::jthread worker_;
  Want want_ = Want::Nothing;
  std::optional<TTurn> shown_;
  bool solveShown_ = false; // the solve's stop key and input watch are on
  bool watching_ = false;
};
