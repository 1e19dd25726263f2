#pragma once
// The main game window: menus, layout and sizing for each board, placement,
// settings, the puzzle menu, the board view and the pointer's hover look.
// The rules of play live in the game session (session/GameSession.h): the
// window tells it what the player did and shows what it reports.
#include "controls/BoardControls.h"
#include "controls/BoardPanel.h"
#include "game/BoardLook.h"
#include "game/MarkPanels.h"
#include "game/StartRequest.h"
#include "platform/WindowPlacement.h"
#include "session/GameSession.h"
#include "store/Announcements.h"

#include <QMainWindow>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DockLayout;
class TAnnouncer;
class ImageList;
class QAction;
class QMenu;
class QTimer;
class TBevel;
class TKeyboardPlay;
class TRingGlide;
class TParFinder;
class TPlayerFolder;
class TSolverPlay;
class TStatusBar;

class TPuz1 : public QMainWindow, public TBoardLook, private TSessionView {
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
  QAction* RestartItem = nullptr;
  QAction* GameNumberItem = nullptr;
  QAction* SaveGameItem = nullptr;
  QAction* OpenGameItem = nullptr;
  QAction* RecordsItem = nullptr;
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
  TBoardPanel* BoardPanel = nullptr; // holds the keyboard focus for the board

  std::vector<TBevel*> LoweredFrames; // at most one ring's worth
  TKeyboardPlay* Keys = nullptr;      // play with the arrow and turning keys
  TSolverPlay* Solver = nullptr;      // show a move, solve
  TParFinder* Pars = nullptr;         // works out each game's par

  static constexpr int StatusBarHeight = 19;
  static constexpr int ValidDelayMs = 100;

  // The game shown: its board, counts and state.
  TGameSession& Session() { return *session_; }
  const TGameSession& Session() const { return *session_; }
  TBoard* Board() const { return session_ ? session_->Board() : nullptr; }
  bool Idle() const { return !session_ || session_->Idle(); }
  int MoveCount() const { return session_ ? session_->MoveCount() : 0; }
  int HintTurns() const { return session_ ? session_->HintTurns() : 0; }
  bool Playing() const { return session_ && session_->Playing(); }
  // True while a turn's pieces are still gliding.
  bool Turning() const { return session_ && session_->Turning(); }

  // Takes this copy's place for its game in progress in the player's
  // folder, then opens the saved game or plays the number asked for; asked
  // for neither, brings back a game cut short there (a logout, a crash, a
  // kill), if one is waiting. The game asked for comes once the event loop
  // runs, over the window shown.
  void StartWith(const TStartRequest& request);

  // A new board of the puzzle (kind or level 0: the current one), a game
  // when scrambled. Every game comes in as BringBoard says.
  void NewBoard(int kind, int level, bool scramble, bool newImageSet);
  // A saved game's file or a game number: false, after a message, when it
  // does not read, and when the player keeps the game in progress.
  bool OpenGame(const std::string& file);
  bool PlayNumber(const std::string& number);
  void ClearBoard();
  void ReadSettings();
  void SaveSettings();
  void PlaceWindow();
  void SetMenuCaptions();
  void SetStatusText(const std::string& text) override;
  QPoint DialogAnchor() const;
  bool ConfirmAbandon();

  // Board view.
  const ImageList& CurrentImages() const;
  TMarkPanels Marks() const;
  void CreateCentreButtons();
  // The centre a button of the current board was made for, and back.
  TBtn* CentreOf(const QWidget* button) const;
  TCustBtn* ButtonOf(const TBtn* centre) const override;

  // Puzzle menu.
  void BuildPuzzleMenu(bool grouping);
  void PuzzleItemClick(int kind, int level);

  // Play: the pointer's reports and the board's look.
  void CentreHover(TBtn& centre, bool entered);
  void MarkHover(QWidget* control, bool entered);
  // Turns the centre's ring (left button back, right button forward).
  void CentreClick(TBtn& centre, int mouseButton);
  void HighlightRing(const TBtn* centre, bool on, bool idleNow);
  void LowerRing(const TBtn* centre) override;
  void ShowHoverLook() override;
  void Say(const std::string& line) override;
  // Undo, redo, show a move and solve are offered only while playing.
  void UpdateGameItems();
  void ShowSuccess();
  void ShowHint();
  // Shows the report due, if any; never over another dialog (it waits).
  void ValidTimerTimer();
  // Tells the player what is not being kept, and why.
  void ShowStorageNotices();

  // What a screen reader is told as play goes on.
  const TAnnouncer& Announcer() const { return *announcer_; }

  // Size of the area below the menu bar.
  QSize ClientSize() const;

  // Menu commands.
  void NewGameItemClick();
  void UndoItemClick();
  void RedoItemClick();
  void RestartItemClick();
  void GameNumberItemClick();
  void SaveGameItemClick();
  void OpenGameItemClick();
  void OptionsItemClick();
  void ExitItemClick();
  void HelpContentsItemClick();
  void AboutItemClick();
  void RecordsItemClick();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  // What the session reports.
  void BoardLeaving() override;
  void BoardReplaced() override;
  void TurnStarted(const TTurn& turn, TTurnCause cause) override;
  void TurnLanded(const TTurn& turn, TTurnCause cause) override;
  void StateChanged() override;
  void ReportDue() override;
  void PositionReset(TResetCause cause) override;
  void GameChanged() override;
  void StorageChanged() override;

  // A solve stops, a turn still gliding lands at once, and a report due is
  // shown: what a command that asks, saves or replaces the game starts
  // from, so that a report never meets a game it was not made for.
  void Settle();
  // The one way a game comes in: settle, the abandon question while a game
  // is in progress, then `layOut` brings the session its new game; false
  // when the player keeps the game in progress.
  bool BringBoard(const std::function<void()>& layOut);
  // The game clock stands still while the window is hidden, minimised or
  // blocked by a dialog.
  void UpdateClock();

  void CreateComponents();
  void CreateMenus();
  void CreateMarkPanels();
  void SizeWindow();
  int MenuBarHeight(int width) const;
  void NextAnimationPass();

  std::unique_ptr<TPlayerFolder> folder_; // what outlives a game
  std::unique_ptr<TGameSession> session_;
  bool usable_ = false;
  bool blocked_ = false; // a modal dialog runs
  TPlacement placement_;
  QTimer* turnTimer_ = nullptr;
  std::unique_ptr<TRingGlide> glide_; // the pictures of the gliding turn
  std::map<const QWidget*, TBtn*> centreOfButton_;
  DockLayout* clientLayout_ = nullptr;
  DockLayout* mmpLayout_ = nullptr;
  TAnnouncer* announcer_ = nullptr; // what a screen reader is told
};
