#pragma once
// The main game window: menus, layout and sizing for each board, placement,
// settings, the puzzle menu, the board view and the play itself.
#include "controls/Ctls.h"
#include "model/BoardKinds.h"
#include "model/MoveHistory.h"

#include <QMainWindow>
#include <QPoint>

#include <map>
#include <memory>
#include <string>
#include <vector>

class DockLayout;
class ImageList;
class QAction;
class QMenu;
class QTimer;
class TBevel;
class TKeyboardPlay;
class TSolverPlay;
class TStatusBar;

class TPuz1 : public QMainWindow {
  Q_OBJECT
public:
  TPuz1();
  ~TPuz1() override;

  // False when the data file was missing or unusable: the program ends.
  bool Usable() const { return usable_; }

  // Menu items, named like their objects.
  QMenu* GameItem = nullptr;
  QAction* NewGameItem = nullptr;
  QAction* UndoItem = nullptr;
  QAction* RedoItem = nullptr;
  QAction* ShowMoveItem = nullptr;
  QAction* SolveItem = nullptr;
  QMenu* SelectGameItem = nullptr;
  QAction* OptionsItem = nullptr;
  QAction* ExitItem = nullptr;
  QMenu* HelpItem = nullptr;
  QAction* HelpContentsItem = nullptr;
  QAction* AboutItem = nullptr;
  QTimer* ValidTimer = nullptr;

  // The client area.
  TStatusBar* STB = nullptr;
  QWidget* LLP = nullptr;
  QWidget* RRP = nullptr;
  QWidget* MMP = nullptr;
  TCustPnl* LeftMarkPanel = nullptr;
  TCustPnl* RightMarkPanel = nullptr;
  TCustPnl* BottomMarkPanel = nullptr;
  TCustPnl* TopMarkPanel = nullptr;
  QWidget* BoardPanel = nullptr;

  std::vector<TBevel*> LoweredFrames; // at most one ring's worth
  // Idle: turns are ignored and the status bar shows the new-game hint.
  bool Idle = true;  // no game in progress
  int ImageSet = 0;  // 0..3, see CurrentImages
  int HintTurns = 0; // moves since start-up
  std::unique_ptr<TBoard> Board;
  TKeyboardPlay* Keys = nullptr; // play with the arrow and turning keys
  TSolverPlay* Solver = nullptr; // show a move, solve

  static constexpr int StatusBarHeight = 19;
  static constexpr int ValidDelayMs = 100;

  // Boards come into the window only through here.
  void NewBoard(int kind, int level, bool scramble, bool newImageSet);
  void ClearBoard();
  void ReadSettings();
  void SaveSettings();
  void PlaceWindow();
  void SetMenuCaptions();
  void SetStatusText(const std::string& text);
  QPoint DialogAnchor() const;
  bool ConfirmAbandon();

  // Board view.
  const ImageList& CurrentImages() const;
  void CreateMarkers();
  void AddMarker(int number, int imageIndex, TCustPnl* markPanel);
  void RemoveMarker(int number, const QString& letter);
  void RemoveMarkers();
  void CreateCentreButtons();

  // Puzzle menu.
  void BuildPuzzleMenu(bool grouping);
  void PuzzleItemClick(int kind, int level);

  // Play.
  void CentreHover(TBtn& centre, bool entered);
  void MarkHover(QWidget* control, bool entered);
  // Turns the centre's ring (left button back, right button forward) and
  // starts its animation; a turn still running is finished first.
  void CentreClick(TBtn& centre, int mouseButton);
  void HighlightRing(TBtn* centre, bool on, bool idleNow);
  // Runs the first pass at once and the others one pause apart.
  void Animate(TBtn& centre);
  bool AnimateStep(TBtn& centre);
  // Puts the pieces of a running turn onto their cells at once and counts it.
  void FinishTurn();
  // A turn of the solver's: counted as a move, played as the player's are.
  void PlayMachineTurn(const TTurn& turn);
  // A game in progress on a board not yet solved.
  bool Playing() const { return !Idle && Board && !Board->IsSolved(); }
  // The status text and lowered ring that fit what the pointer rests on,
  // after something else (a solve) had them.
  void ShowHoverLook();
  // Undo, redo, show a move and solve are offered only while playing.
  void UpdateGameItems();
  // True while a turn's pieces are still gliding.
  bool Turning() const { return turning_ != nullptr; }
  // The centre a button of the current board was made for, and back.
  TBtn* CentreOf(const QWidget* button) const;
  QWidget* ButtonOf(const TBtn* centre) const;
  void ShowSuccess();
  void ShowHint();
  void ValidTimerTimer();

  // The move count shown in status panel 1.
  int MoveCount() const { return moveCount_; }
  // Size of the area below the menu bar.
  QSize ClientSize() const;

  // Menu commands.
  void NewGameItemClick();
  // Take back the latest turn, or play again the latest one taken back,
  // with the turn's animation.
  void UndoItemClick();
  void RedoItemClick();
  void OptionsItemClick();
  void ExitItemClick();
  void HelpContentsItemClick();
  void AboutItemClick();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Success: the player solved the board; Solved: the solver did.
  enum class Pending { None, Success, Solved, Hint };
  // Why a ring turns: a player's turn (a click, a key or a redo) counts as
  // a move made; an undo takes one back; the solver's turns count as moves
  // but not toward the hint, which is for the player.
  enum class TurnOrigin { Made, Undone, Solver };

  void CreateComponents();
  void CreateMarkPanels();
  void SizeWindow();
  int MenuBarHeight(int width) const;
  void CentreOnScreen();
  // Moves the window just enough for the whole of it to be on the screen.
  void KeepOnScreen();
  void PlayTurn(const TTurn& turn, TurnOrigin origin);
  void NextAnimationPass();
  void TurnArrived();
  void SetMoveCount(int count);
  void ArmValidTimer(Pending action);
  bool IsMarkControl(QWidget* control) const;

  bool usable_ = false;
  bool centreOnShow_ = false;
  bool keepOnScreenOnShow_ = false;
  int moveCount_ = 0;
  QTimer* turnTimer_ = nullptr;
  TBtn* turning_ = nullptr; // the centre whose turn is gliding
  TurnOrigin turnOrigin_ = TurnOrigin::Made;
  TMoveHistory history_;
  std::map<const QWidget*, TBtn*> centreOfButton_;
  Pending pending_ = Pending::None;
  DockLayout* clientLayout_ = nullptr;
  DockLayout* mmpLayout_ = nullptr;
};
