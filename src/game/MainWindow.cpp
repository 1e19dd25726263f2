#include "game/MainWindow.h"

#include "dialogs/AboutBox.h"
#include "dialogs/DialogLook.h"
#include "dialogs/GameNumberDialog.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RecordsDialog.h"
#include "game/BoardSpeech.h"
#include "game/BoardView.h"
#include "game/ClientArea.h"
#include "game/GameFiles.h"
#include "game/KeyboardPlay.h"
#include "game/MainMenu.h"
#include "game/MarkPanels.h"
#include "game/MenuFocus.h"
#include "game/ParFinder.h"
#include "game/PuzzleMenu.h"
#include "game/RingGlide.h"
#include "game/SolverPlay.h"
#include "game/StorageNotice.h"
#include "game/UserSettings.h"
#include "model/Random.h"
#include "platform/Announce.h"
#include "platform/Application.h"
#include "platform/BevelBox.h"
#include "platform/DockLayout.h"
#include "platform/FixedWindow.h"
#include "platform/Hover.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "platform/StatusBar.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowSystem.h"
#include "store/Catalogue.h"
#include "store/GameNumberText.h"
#include "store/PlayerFolder.h"
#include "store/PuzzleCatalogue.h"
#include "store/ReportLine.h"
#include "text/Strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <iostream>

namespace {

// Where the window stands when no placement applies.
constexpr QPoint DesignPosition(314, 179);

} // namespace

// ============================================================ construction

TPuz1::TPuz1() {
  setObjectName(QStringLiteral("Puz1"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(DialogLook::SansFont(8));
  CreateComponents();
  // The menus grow with the desktop's text size; the window's height
  // follows the menu bar's.
  menuBar()->setFont(DialogLook::ReadingFont(8));

  usable_ = Gyre::OpenStoreAndCatalogue();
  if (!usable_) {
    // Nothing can be played without the data file.
    TApplication::Terminate();
    return;
  }
  folder_ = std::make_unique<TPlayerFolder>(*Gyre::Store, ".");
  session_ = std::make_unique<TGameSession>(static_cast<TSessionView&>(*this), *folder_,
                                            TGameSession::TRules{Gyre::TURNHINTCOUNT, {}});
  LoweredFrames.clear();
  CreateMarkPanels();
  Pars = new TParFinder(this, *session_);
  Keys = new TKeyboardPlay(*this, *BoardPanel, *session_, *this);
  Solver = new TSolverPlay(*this, *session_, *this, *Keys);
  // The board has the keyboard focus from the start, and again whenever
  // the menus are done with it.
  new TMenuFocus(*menuBar(), *BoardPanel);
  BoardPanel->setFocus();
  // What the keys do on the board, said where the player asks about the
  // board rather than with every ring the arrows reach.
  BoardPanel->setAccessibleDescription(ToQ(Gyre::BOARDDESCTXT));

  setWindowTitle(ToQ(Gyre::Store->ReadString("PRODUCT")));
  ReadSettings();
  const auto [kind, level] = StartPuzzle(*Gyre::Store);
  // Where the window stands unless a placement setting says otherwise.
  move(DesignPosition);
  PlaceWindow();
  NewBoard(kind, level, false, true);
  BuildPuzzleMenu(Gyre::GROUPINGMENU);
  SetMenuCaptions();
}

TPuz1::~TPuz1() {
  // Ended without the abandon question (a logout, a termination signal):
  // the game in progress is kept for the next start, clock and all.
  if (session_) session_->Leave(false);
  if (usable_) {
    try {
      SaveSettings();
    } catch (const std::exception& e) {
      // The program is ending: no dialog, which could keep it from ending.
      std::cerr << "gyrandel: " << e.what() << '\n';
    }
  }
  ClearBoard();
  // The solver's worker ends before the session it reads from; the
  // controls still standing report the pointer as they go, and find no
  // session to tell.
  delete Solver;
  Solver = nullptr;
  delete Pars;
  Pars = nullptr;
  delete Keys;
  Keys = nullptr;
  session_.reset();
  // Freeing the store saves once more if anything is still unsaved (a
  // store that failed its check was never written to, so it stays as is).
  Gyre::Store.reset();
}

void TPuz1::CreateMenus() { CreateMainMenu(*this); }

void TPuz1::SetMenuCaptions() { SetMainMenuCaptions(*this); }

void TPuz1::BuildPuzzleMenu(bool grouping) {
  ::BuildPuzzleMenu(SelectGameItem, grouping,
                    [this](int kind, int level) { PuzzleItemClick(kind, level); });
}

void TPuz1::PuzzleItemClick(int kind, int level) {
  NewBoard(kind, level, false, true);
  // Kept by the player's answer, the puzzle on the board keeps its mark.
  MarkPuzzle(SelectGameItem, session_->Kind(), session_->Level());
}

void TPuz1::CreateComponents() {
  CreateMenus();

  ValidTimer = new QTimer(this);
  ValidTimer->setObjectName(QStringLiteral("ValidTimer"));
  ValidTimer->setSingleShot(true);
  ValidTimer->setInterval(ValidDelayMs);
  connect(ValidTimer, &QTimer::timeout, this, &TPuz1::ValidTimerTimer);

  // Paces the passes of a turn; precise, since a coarse timer may be 5 %
  // late on every pause.
  turnTimer_ = new QTimer(this);
  turnTimer_->setTimerType(Qt::PreciseTimer);
  connect(turnTimer_, &QTimer::timeout, this, &TPuz1::NextAnimationPass);

  const TClientLayouts layouts = BuildClientArea(*this);
  clientLayout_ = layouts.Client;
  mmpLayout_ = layouts.Middle;
  announcer_ = new TAnnouncer(*STB);
}

void TPuz1::CreateMarkPanels() {
  BuildMarkPanels(*this, *mmpLayout_,
                  [this](QWidget* control, bool entered) { MarkHover(control, entered); });
}

// ================================================================ settings

void TPuz1::ReadSettings() { ReadUserSettings(*Gyre::Store); }

void TPuz1::SaveSettings() {
  // Where the desktop alone places the window, its position reads as its
  // frame's margins: the place saved on a desktop that has one is kept.
  const bool place = Gyre::WINPOS == 2 && CanPlaceWindows();
  SaveUserSettings(*Gyre::Store, place ? std::optional(pos()) : std::nullopt, session_->Kind(),
                   session_->Level());
}

void TPuz1::SetStatusText(const std::string& text) {
  STB->SetText(0, ToQ(Idle() ? Gyre::NEWGAMHINT : text));
}

bool TPuz1::ConfirmAbandon() {
  // Only a game in progress is asked about: not one just won.
  if (!Playing()) return true;
  return ShowMsgDlg(DialogAnchor(), 1, Gyre::NEWGAMETXT);
}

void TPuz1::PlaceWindow() { placement_.Place(*this, Gyre::WINPOS, {Gyre::LEFT, Gyre::TOP}); }

void TPuz1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  UpdateClock();
  if (Board()) SizeWindow(); // the menu bar's real height is known now
  placement_.Shown(*this);
}

QPoint TPuz1::DialogAnchor() const {
  const QRect frame = frameGeometry();
  const QSize client = ClientSize();
  return {frame.left() + (frame.width() - client.width()) + 6,
          frame.top() + (frame.height() - client.height()) + 6};
}

QSize TPuz1::ClientSize() const { return centralWidget()->size(); }

void TPuz1::SizeWindow() {
  const int f = Gyre::FISHSIZE, b = Gyre::BORDERSIZE;
  mmpLayout_->SetExtent(LeftMarkPanel, f);
  mmpLayout_->SetExtent(RightMarkPanel, f);
  mmpLayout_->SetExtent(TopMarkPanel, f);
  mmpLayout_->SetExtent(BottomMarkPanel, f);
  clientLayout_->SetExtent(LLP, b);
  clientLayout_->SetExtent(RRP, b);
  // The menu bar belongs to the frame allowance: the client area is
  // exactly the board with its markers, borders and status bar.
  const int width = std::max(1, f * Board()->ColCount + 2 * f + 2 * b - 1);
  const int height = std::max(1, f * Board()->RowCount + StatusBarHeight + 2 * f - 1);
  centralWidget()->setFixedSize(width, height);
  SetFixedWindowSize(*this, QSize(width, height + MenuBarHeight(width)));
  clientLayout_->activate();
  mmpLayout_->activate();
}

int TPuz1::MenuBarHeight(int width) const {
  // Polished first: before the window is shown the style and font that
  // decide the menu bar's height may not be applied yet.
  menuBar()->ensurePolished();
  for (QAction* menu : menuBar()->actions())
    if (menu->menu()) menu->menu()->ensurePolished();
  const int height = menuBar()->heightForWidth(width);
  return height > 0 ? height : menuBar()->sizeHint().height();
}

// ================================================================== boards

void TPuz1::NewBoard(int kind, int level, bool scramble, bool newImageSet) {
  BringBoard([&] {
    // On show while the board is scrambled.
    if (scramble) STB->SetText(0, ToQ(Gyre::RANDTXT));
    session_->NewBoard(kind, level, scramble, newImageSet);
  });
}

void TPuz1::Settle() {
  Solver->Stop();
  session_->Land();
  if (session_->DueReport() != TReport::None) ValidTimerTimer();
}

bool TPuz1::BringBoard(const std::function<void()>& layOut) {
  // The question is asked over a settled board.
  Settle();
  if (!ConfirmAbandon()) return false;
  layOut();
  return true;
}

bool TPuz1::OpenGame(const std::string& file) {
  Settle();
  const auto game = ReadGameFile(DialogAnchor(), file);
  if (!game) return false;
  return BringBoard([&] { session_->Load(*game); });
}

bool TPuz1::PlayNumber(const std::string& text) {
  const TGameNumberRead read = ReadGameNumber(text);
  if (!read.Number) {
    ShowMsgDlg(DialogAnchor(), 2,
               FillIn(Gyre::NUMBADTXT, {OutsideText(text)}) + "~" +
                   GameNumberFaultText(read.Fault));
    return false;
  }
  return BringBoard([&] {
    STB->SetText(0, ToQ(Gyre::RANDTXT));
    session_->NewGame(*read.Number);
  });
}

void TPuz1::StartWith(const TStartRequest& request) {
  const bool asked = !request.GameFile.empty() || !request.GameNumber.empty();
  // A game asked for leaves games cut short waiting for a later start.
  session_->BringBackCutShort(!asked);
  // Once the window is on the screen, so that a message about the file or
  // the number stands over it.
  QTimer::singleShot(0, this, [this, request] {
    if (!request.GameFile.empty())
      OpenGame(request.GameFile);
    else if (!request.GameNumber.empty())
      PlayNumber(request.GameNumber);
  });
}

void TPuz1::ClearBoard() {
  if (session_) session_->ClearBoard();
}

void TPuz1::BoardLeaving() {
  if (Solver) Solver->PositionChanged(); // gone already when the window closes
  turnTimer_->stop();
  glide_.reset();
  Keys->BoardCleared();
  centreOfButton_.clear();
  RemoveMarkers(BoardPanel, *Board());
  for (int r = 1; r < Board()->RowCount; ++r)
    for (int c = 1; c < Board()->ColCount; ++c)
      FreeCentreButton(BoardPanel, r, c);
  LoweredFrames.clear(); // they belong to the board, which frees them
}

void TPuz1::BoardReplaced() {
  Keys->BoardBuilt();
  // Before the view is built: a marker or button that appears under a
  // resting pointer reports it, and that report must stand.
  SetStatusText(Gyre::DEFAHINT);
  BuildBoardView(*Board(), BoardPanel, CurrentImages());
  CreateMarkers(BoardPanel, Marks(), *Board(), CurrentImages(),
                [this](QWidget* control, bool entered) { MarkHover(control, entered); });

  SizeWindow();
  STB->SetPanelWidth(0, (Board()->ColCount + 1) * Gyre::FISHSIZE + Gyre::BORDERSIZE);
  mmpLayout_->SetDock(BottomMarkPanel, Dock::Bottom);

  TLevel info;
  GetLevelInfo(session_->Kind(), session_->Level(), info);
  setWindowTitle(ToQ(Gyre::Store->ReadString("PRODUCT") + " [" + info.Caption + "]"));
  MarkPuzzle(SelectGameItem, session_->Kind(), session_->Level());
  CreateCentreButtons();
  StateChanged();
  // After the focus has gone to the new board's ring: the line is what
  // the player most needs to hear.
  Say(BoardLine(info.Caption, !Idle(), MoveCount()));
  // The window may have shrunk or grown under a resting pointer, bringing
  // another control beneath it that Qt has not told of it; the mark panels
  // stay from board to board, so one resting between its markers gets no
  // new report, yet the text is the markers'.
  SettleHover(windowHandle());
  ShowHoverLook();
}

// ============================================================== board view

const ImageList& TPuz1::CurrentImages() const {
  switch (session_ ? session_->Pictures() : 0) {
  case 1: return Images::IMisc();
  case 2: return Images::IDisney();
  default: return Images::IShapes();
  }
}

TMarkPanels TPuz1::Marks() const {
  return {LeftMarkPanel, RightMarkPanel, TopMarkPanel, BottomMarkPanel};
}

void TPuz1::CreateCentreButtons() {
  for (int r = 1; r < Board()->RowCount; ++r)
    for (int c = 1; c < Board()->ColCount; ++c) {
      TBtn* centre = Board()->CentreAt(r, c);
      if (centre->Ring.empty()) continue;
      // Each button reports the centre it was made for: nothing is looked
      // up from its name.
      auto click = [this, centre](TCustBtn*, int mouseButton) {
        Keys->PointerTook(centre); // a click takes the selection as the pointer's hover does
        CentreClick(*centre, mouseButton);
      };
      auto hover = [this, centre](QWidget*, bool entered) { CentreHover(*centre, entered); };
      TCustBtn* button = CreateCentreButton(BoardPanel, r, c, Images::Btns(), click, hover, Idle());
      DescribeCentreButton(*button, *centre);
      centreOfButton_[button] = centre;
    }
  Keys->ButtonsBuilt();
}

TBtn* TPuz1::CentreOf(const QWidget* button) const {
  const auto found = centreOfButton_.find(button);
  return found == centreOfButton_.end() ? nullptr : found->second;
}

TCustBtn* TPuz1::ButtonOf(const TBtn* centre) const {
  for (const auto& [button, buttonCentre] : centreOfButton_)
    if (buttonCentre == centre) return qobject_cast<TCustBtn*>(const_cast<QWidget*>(button));
  return nullptr;
}

// ============================================================ hover look

void TPuz1::CentreHover(TBtn& centre, bool entered) {
  if (!session_) return;
  // The pointer and the keys share the selection; a leave from a button
  // the keys have moved away from changes nothing on show.
  if (!(entered ? Keys->PointerEntered(&centre) : Keys->PointerLeft(&centre))) return;
  // During a solve the status says how to stop it, and only the solver's
  // ring is lowered. A move on show stays while the pointer is on its own
  // button, and whatever the pointer leaves.
  if (Solver->Solving()) return;
  if (entered ? Solver->ShowsMoveOn(&centre) : Solver->ShownMove().has_value()) return;
  if (entered) Solver->ClearShownMove();
  SetStatusText(entered ? Gyre::TURNTEXT : Gyre::DEFAHINT);
  HighlightRing(&centre, entered, Idle());
}

void TPuz1::ShowHoverLook() {
  // The keys' selection stays on show for as long as the pointer has not
  // moved since they acted: an undo by key keeps it where the player was.
  if (Keys->Holding() && !Solver->Solving()) return Keys->ShowAt(*Keys->Selected());
  Keys->Withdraw();
  if (Solver->Solving()) return;
  // Only where Qt agrees that the pointer has entered: its leave report
  // will then come too (not so for a widget that appeared while a mouse
  // button was held).
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  if (under && !under->underMouse()) under = nullptr;
  if (TBtn* centre = under ? CentreOf(under) : nullptr) return CentreHover(*centre, true);
  HighlightRing(nullptr, false, Idle());
  SetStatusText(under && Marks().Holds(under) ? Gyre::ASSTEXT : Gyre::DEFAHINT);
}

void TPuz1::Say(const std::string& line) {
  if (announcer_) announcer_->Say(ToQ(line));
}

void TPuz1::MarkHover(QWidget* control, bool entered) {
  if (!session_) return;
  if (entered) {
    if (!Keys->PointerEntered(nullptr) || Solver->Solving()) return;
    Solver->ClearShownMove();
    if (Marks().Holds(control)) SetStatusText(Gyre::ASSTEXT);
    return;
  }
  if (!Keys->PointerLeft(nullptr) || Solver->Solving()) return; // what the keys show stays
  // Leaving a marker for the panel it stands on: the panel gets no new
  // enter report, yet the pointer is still over the marker strip.
  QWidget* panel = control->parentWidget();
  if (panel != MMP && Marks().Holds(panel) && panel->underMouse())
    SetStatusText(Gyre::ASSTEXT);
  else if (!Solver->ShownMove())
    SetStatusText(Gyre::DEFAHINT);
}

void TPuz1::HighlightRing(const TBtn* centre, bool on, bool idleNow) {
  LowerRingFrames(LoweredFrames, on && !idleNow ? centre : nullptr);
}

void TPuz1::LowerRing(const TBtn* centre) { HighlightRing(centre, centre != nullptr, Idle()); }

// ==================================================================== play

void TPuz1::CentreClick(TBtn& centre, int mouseButton) {
  if (mouseButton != 0 && mouseButton != 1) return session_->Land();
  session_->Turn({centre.Row, centre.Col, mouseButton == 1});
}

void TPuz1::UndoItemClick() { session_->Undo(); }

void TPuz1::RestartItemClick() { session_->Restart(); }

void TPuz1::GameNumberItemClick() {
  Settle();
  const auto number = AskGameNumber(DialogAnchor(), Idle() ? std::nullopt : session_->Number());
  if (!number) return;
  BringBoard([&] {
    STB->SetText(0, ToQ(Gyre::RANDTXT));
    session_->NewGame(*number);
  });
}

void TPuz1::SaveGameItemClick() {
  Settle();
  if (!Playing()) return;
  const auto& number = session_->Number();
  const std::string file =
      AskSaveFile(this, *folder_, number ? FormatGameNumber(*number) : Gyre::GAMEFILENAME);
  if (file.empty()) return;
  // Taken once the file is chosen: a par worked out meanwhile goes in too.
  WriteGameFile(DialogAnchor(), file, session_->Save());
}

void TPuz1::OpenGameItemClick() {
  Settle();
  const std::string file = AskOpenFile(this, *folder_);
  if (!file.empty()) OpenGame(file);
}

void TPuz1::RedoItemClick() { session_->Redo(); }

void TPuz1::UpdateGameItems() {
  UndoItem->setEnabled(session_->CanUndo());
  RedoItem->setEnabled(session_->CanRedo());
  const bool free = Playing() && !session_->Solving();
  ShowMoveItem->setEnabled(free);
  SolveItem->setEnabled(free);
  RestartItem->setEnabled(session_->CanRestart());
  SaveGameItem->setEnabled(Playing());
}

void TPuz1::TurnStarted(const TTurn& turn, TTurnCause cause) {
  // Anything but the solve's own turn makes what was asked of the solver void.
  if (cause != TTurnCause::Solver) Solver->PositionChanged();
  TBtn* centre = Board()->CentreAt(turn.Row, turn.Col);
  // A turn made by click, key or the solver shows its ring lowered.
  if (cause == TTurnCause::Made || cause == TTurnCause::Solver) HighlightRing(centre, true, Idle());
  // The first pass at once, then one pass per pause: the event loop runs
  // between passes, so menus, keys and closing answer during a turn.
  glide_ = std::make_unique<TRingGlide>(*centre, Gyre::DELTAMOVE);
  if (glide_->Pass()) return session_->Land();
  turnTimer_->start(Gyre::SMOOTH);
}

void TPuz1::NextAnimationPass() {
  if (glide_ && glide_->Pass()) session_->Land();
}

void TPuz1::TurnLanded(const TTurn& turn, TTurnCause cause) {
  turnTimer_->stop();
  if (glide_) glide_->Snap();
  glide_.reset();
  const TBtn& centre = *Board()->CentreAt(turn.Row, turn.Col);
  NameCells(centre.Ring, CurrentImages());
  // The count has changed already; the status bar shows it just after.
  Say(TurnLine(centre, turn, cause, MoveCount()));
  if (cause == TTurnCause::Solver) Solver->SolveTurnArrived();
}

void TPuz1::StateChanged() {
  const QString count = QString::number(MoveCount());
  if (STB->Text(1) != count) STB->SetText(1, count);
  UpdateGameItems();
}

// ================================================================= reports

void TPuz1::PositionReset(TResetCause cause) {
  turnTimer_->stop();
  glide_.reset();
  Solver->PositionChanged();
  PlacePictures(*Board(), CurrentImages());
  ShowHoverLook();
  Say(JumpLine(cause, MoveCount()));
}

void TPuz1::GameChanged() {
  if (Pars) Pars->GameChanged();
}

void TPuz1::StorageChanged() {
  // Told once the present event is handled, over no other dialog.
  QTimer::singleShot(0, this, &TPuz1::ShowStorageNotices);
}

void TPuz1::ShowStorageNotices() {
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(ValidDelayMs, this, &TPuz1::ShowStorageNotices);
    return;
  }
  for (const TStorageNotice& notice : session_->TakeStorageNotices())
    ShowMsgDlg(DialogAnchor(), 2, StorageNoticeText(notice));
}

void TPuz1::ReportDue() {
  if (!ValidTimer->isActive()) ValidTimer->start();
}

void TPuz1::ShowSuccess() {
  const TWinReport& won = session_->LastWin();
  ShowMsgDlg(DialogAnchor(), 4,
             Gyre::SUCCESSTXT + "~" + ReportLine(won.Win, won.Helped, won.NewRecord));
}

void TPuz1::ShowHint() { ShowMsgDlg(DialogAnchor(), 3, Gyre::HINTTTL); }

void TPuz1::ValidTimerTimer() {
  ValidTimer->stop();
  // A report over another dialog would run inside that dialog's command:
  // it waits until the dialog is closed.
  if (QApplication::activeModalWidget()) {
    if (session_->DueReport() != TReport::None) ValidTimer->start();
    return;
  }
  const TReport report = session_->TakeReport();
  if (report == TReport::None) return;
  Solver->Stop();
  if (report == TReport::Hint) {
    ShowHint();
    session_->ReportClosed();
    return;
  }
  Keys->Withdraw();
  HighlightRing(nullptr, false, Idle()); // the last turn's ring, a solver's too
  SetStatusText(Gyre::DEFAHINT);
  if (report == TReport::Success)
    ShowSuccess();
  else
    ShowMsgDlg(DialogAnchor(), 4, Gyre::SOLVEDTXT);
  // A fresh board of the puzzle waits for a new game, unless another game
  // came in meanwhile.
  session_->ReportClosed();
}

// =========================================================== menu commands

void TPuz1::NewGameItemClick() { NewBoard(0, 0, true, false); }

void TPuz1::OptionsItemClick() {
  const int placement = Gyre::WINPOS;
  const auto position = CanPlaceWindows() ? std::optional(pos()) : std::nullopt;
  if (!ShowOptions(DialogAnchor(), session_->Kind(), session_->Level(), position)) return;
  ReadSettings();
  if (Gyre::WINPOS != placement) PlaceWindow();
}

void TPuz1::ExitItemClick() { close(); }

void TPuz1::HelpContentsItemClick() { ShowHelp(); }

void TPuz1::AboutItemClick() { ShowAbout(DialogAnchor()); }

void TPuz1::RecordsItemClick() { ShowRecords(DialogAnchor(), session_->Kind(), session_->Level()); }

// ================================================================ the clock

void TPuz1::UpdateClock() {
  // Nobody plays a window that is hidden, minimised or behind a dialog.
  if (session_) session_->PauseClock(!isVisible() || isMinimized() || blocked_);
}

bool TPuz1::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
    blocked_ = event->type() == QEvent::WindowBlocked;
    UpdateClock();
  }
  return QMainWindow::event(event);
}

void TPuz1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) UpdateClock();
}

void TPuz1::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  UpdateClock();
}

void TPuz1::closeEvent(QCloseEvent* event) {
  Settle();
  const bool playing = Playing();
  if (!ConfirmAbandon()) return event->ignore();
  // Abandoned by the player's answer: it does not come back at the next
  // start. Ended without the question (a logout), it does.
  if (playing) session_->Leave(true);
  event->accept();
}
