#include "game/pz1.h"

#include "dialogs/About.h"
#include "dialogs/DialogLook.h"
#include "dialogs/Hlp.h"
#include "dialogs/Msg.h"
#include "dialogs/Opts.h"
#include "game/Funk.h"
#include "game/KeyboardPlay.h"
#include "game/SolverPlay.h"
#include "model/Random.h"
#include "platform/Application.h"
#include "platform/BevelBox.h"
#include "platform/DockLayout.h"
#include "platform/ImageList.h"
#include "platform/OwnerDirectory.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/StatusBar.h"
#include "store/PuzzleCatalogue.h"
#include "store/Settings.h"
#include "text/Strings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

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

  usable_ = Gyre::OpenStoreAndCatalogue();
  if (!usable_) {
    // Nothing can be played without the data file.
    TApplication::Terminate();
    return;
  }
  Board.reset();
  HintTurns = 0;
  LoweredFrames.clear();
  CreateMarkPanels();
  Keys = new TKeyboardPlay(*this);
  Solver = new TSolverPlay(*this);

  Idle = true;
  setWindowTitle(ToQ(Gyre::Store->ReadString("PRODUCT")));
  ReadSettings();
  if (Gyre::LASTGAME) {
    LastKind = Settings::LASTPUZZLE.Read(*Gyre::Store);
    LastLevel = Settings::LASTLEVEL.Read(*Gyre::Store);
    // A stored puzzle that does not exist would give a board without cells.
    if (!Settings::LASTPUZZLE.InRange(LastKind) || !Settings::LASTLEVEL.InRange(LastLevel))
      LastKind = LastLevel = 1;
  } else {
    LastKind = LastLevel = 1;
  }
  // Where the window stands unless a placement setting says otherwise.
  move(DesignPosition);
  PlaceWindow();
  NewBoard(LastKind, LastLevel, false, true);
  BuildPuzzleMenu(Gyre::GROUPINGMENU);
  SetMenuCaptions();
}

TPuz1::~TPuz1() {
  if (usable_) {
    try {
      SaveSettings();
    } catch (const std::exception& e) {
      TApplication::ReportError(QString::fromUtf8(e.what()));
    }
  }
  ClearBoard();
  // Freeing the store saves once more if anything is still unsaved (a
  // store that failed its check was never written to, so it stays as is).
  Gyre::Store.reset();
}

void TPuz1::CreateComponents() {
  GameItem = menuBar()->addMenu(QString());
  GameItem->setObjectName(QStringLiteral("GameItem"));
  NewGameItem = GameItem->addAction(QString(), this, &TPuz1::NewGameItemClick);
  NewGameItem->setObjectName(QStringLiteral("NewGameItem"));
  NewGameItem->setShortcut(QKeySequence(Qt::Key_F2));
  UndoItem = GameItem->addAction(QString(), this, &TPuz1::UndoItemClick);
  UndoItem->setObjectName(QStringLiteral("UndoItem"));
  UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  UndoItem->setEnabled(false);
  RedoItem = GameItem->addAction(QString(), this, &TPuz1::RedoItemClick);
  RedoItem->setObjectName(QStringLiteral("RedoItem"));
  RedoItem->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  RedoItem->setEnabled(false);
  ShowMoveItem = GameItem->addAction(QString(), this, [this] { Solver->ShowMove(); });
  ShowMoveItem->setObjectName(QStringLiteral("ShowMoveItem"));
  ShowMoveItem->setShortcut(QKeySequence(Qt::Key_H));
  ShowMoveItem->setEnabled(false);
  SolveItem = GameItem->addAction(QString(), this, [this] { Solver->Solve(); });
  SolveItem->setObjectName(QStringLiteral("SolveItem"));
  SolveItem->setEnabled(false);
  SelectGameItem = GameItem->addMenu(QString());
  SelectGameItem->setObjectName(QStringLiteral("SelectGameItem"));
  GameItem->addSeparator()->setObjectName(QStringLiteral("N9"));
  OptionsItem = GameItem->addAction(QString(), this, &TPuz1::OptionsItemClick);
  OptionsItem->setObjectName(QStringLiteral("OptionsItem"));
  GameItem->addSeparator()->setObjectName(QStringLiteral("N8"));
  ExitItem = GameItem->addAction(QString(), this, &TPuz1::ExitItemClick);
  ExitItem->setObjectName(QStringLiteral("ExitItem"));
  ExitItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  HelpItem = menuBar()->addMenu(QString());
  HelpItem->setObjectName(QStringLiteral("HelpItem"));
  HelpContentsItem = HelpItem->addAction(QString(), this, &TPuz1::HelpContentsItemClick);
  HelpContentsItem->setObjectName(QStringLiteral("HelpContentsItem"));
  HelpContentsItem->setShortcut(QKeySequence(Qt::Key_F1));
  HelpItem->addSeparator()->setObjectName(QStringLiteral("N1"));
  AboutItem = HelpItem->addAction(QString(), this, &TPuz1::AboutItemClick);
  AboutItem->setObjectName(QStringLiteral("AboutItem"));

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

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Client"));
  setCentralWidget(client);
  clientLayout_ = new DockLayout(client);
  STB = new TStatusBar(client);
  STB->setObjectName(QStringLiteral("STB"));
  LLP = new QWidget(client);
  LLP->setObjectName(QStringLiteral("LLP"));
  RRP = new QWidget(client);
  RRP->setObjectName(QStringLiteral("RRP"));
  MMP = new QWidget(client);
  MMP->setObjectName(QStringLiteral("MMP"));
  clientLayout_->AddWidget(STB, Dock::Bottom, StatusBarHeight);
  clientLayout_->AddWidget(LLP, Dock::Left, 0);
  clientLayout_->AddWidget(RRP, Dock::Right, 0);
  clientLayout_->AddWidget(MMP, Dock::Client);
  mmpLayout_ = new DockLayout(MMP);
}

void TPuz1::CreateMarkPanels() {
  auto hover = [this](QWidget* control, bool entered) { MarkHover(control, entered); };
  auto makePanel = [&](const char* name, Dock dock) {
    auto* panel = new TCustPnl(MMP, hover);
    panel->setObjectName(QLatin1String(name));
    mmpLayout_->AddWidget(panel, dock, Gyre::FISHSIZE);
    return panel;
  };
  LeftMarkPanel = makePanel("LeftMarkPanel", Dock::Left);
  RightMarkPanel = makePanel("RightMarkPanel", Dock::Right);
  TopMarkPanel = makePanel("TopMarkPanel", Dock::Top);
  BottomMarkPanel = makePanel("BottomMarkPanel", Dock::Top); // NewBoard docks it below
  BoardPanel = new QWidget(MMP);
  BoardPanel->setObjectName(QStringLiteral("BoardPanel"));
  mmpLayout_->AddWidget(BoardPanel, Dock::Client);
}

// ================================================================ settings

void TPuz1::ReadSettings() {
  const TEncriptor& store = *Gyre::Store;
  Gyre::LEFT = Settings::LEFT.Read(store);
  Gyre::TOP = Settings::TOP.Read(store);
  // Used within their ranges, so that a turn always ends and the largest
  // board fits the screen; a value outside was edited in by hand.
  Gyre::DELTAMOVE = Settings::DELTAMOVE.ReadClamped(store);
  Gyre::SMOOTH = Settings::SMOOTH.ReadClamped(store);
  Gyre::FISHSIZE = Settings::FISHSIZE.ReadClamped(store);
  // Any value outside the placements means "leave the window where it is".
  Gyre::WINPOS = Settings::WINPOS.Read(store);
  Gyre::LASTGAME = Settings::LASTGAME.Read(store) != 0;
}

void TPuz1::SaveSettings() {
  TEncriptor& store = *Gyre::Store;
  if (Gyre::WINPOS == 2) {
    Settings::LEFT.Write(store, x());
    Settings::TOP.Write(store, y());
  }
  if (Gyre::LASTGAME) {
    Settings::LASTPUZZLE.Write(store, LastKind);
    Settings::LASTLEVEL.Write(store, LastLevel);
  }
  store.Save(false);
}

void TPuz1::PlaceWindow() {
  switch (Gyre::WINPOS) {
  case 0: move(0, 0); break;
  case 1:
    // Centred with the size of the board it shows: at start-up that size
    // is only known when the window is first shown.
    if (isVisible())
      CentreOnScreen();
    else
      centreOnShow_ = true;
    break;
  case 2:
    move(Gyre::LEFT, Gyre::TOP);
    // The saved place may lie off a screen that has since shrunk or gone;
    // whether the whole window fits is known once it has its size.
    keepOnScreenOnShow_ = true;
    break;
  default: break; // no placement chosen: the window stays where it is
  }
}

void TPuz1::KeepOnScreen() {
  const QRect area = AvailableScreenArea();
  const QRect frame = frameGeometry();
  if (area.isEmpty() || area.contains(frame)) return;
  const int left = std::clamp(frame.left(), area.left(),
                              std::max(area.left(), area.right() - frame.width() + 1));
  const int top =
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
  move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

void TPuz1::CentreOnScreen() {
  const QSize screen = ScreenSize();
  const QSize frame = frameGeometry().size();
  move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
}

void TPuz1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Board) SizeWindow(); // the menu bar's real height is known now
  if (centreOnShow_) {
    centreOnShow_ = false;
    CentreOnScreen();
  }
  if (keepOnScreenOnShow_) {
    keepOnScreenOnShow_ = false;
    KeepOnScreen();
  }
}

void TPuz1::SetMenuCaptions() {
  GameItem->setTitle(ToQ(Gyre::GAMEITM));
  NewGameItem->setText(ToQ(Gyre::NEWGAMEITM));
  UndoItem->setText(ToQ(Gyre::UNDOITM));
  RedoItem->setText(ToQ(Gyre::REDOITM));
  ShowMoveItem->setText(ToQ(Gyre::SHOWMOVEITM));
  SolveItem->setText(ToQ(Gyre::SOLVEITM));
  SelectGameItem->setTitle(ToQ(Gyre::SELGAMEITM));
  OptionsItem->setText(ToQ(Gyre::OPTIONSITM));
  ExitItem->setText(ToQ(Gyre::EXITITM));
  HelpItem->setTitle(ToQ(Gyre::HLPITM));
  HelpContentsItem->setText(ToQ(Gyre::HLPCNTITM));
  AboutItem->setText(ToQ(Gyre::ABOUTITM));
}

void TPuz1::SetStatusText(const std::string& text) {
  STB->SetText(0, ToQ(Idle ? Gyre::NEWGAMHINT : text));
}

QPoint TPuz1::DialogAnchor() const {
  const QRect frame = frameGeometry();
  const QSize client = ClientSize();
  return {frame.left() + (frame.width() - client.width()) + 6,
          frame.top() + (frame.height() - client.height()) + 6};
}

bool TPuz1::ConfirmAbandon() {
  if (Idle) return true;
  return ShowMsgDlg(DialogAnchor(), 1, Gyre::NEWGAMETXT);
}

// ================================================================== boards

void TPuz1::NewBoard(int kind, int level, bool scramble, bool newImageSet) {
  // A solve stops, and a turn still gliding ends at once, so the question
  // shows a settled board that stays so while it waits.
  Solver->Stop();
  FinishTurn();
  if (!ConfirmAbandon()) return;
  // A success report still waiting belongs to the board being replaced.
  if (pending_ == Pending::Success || pending_ == Pending::Solved) {
    ValidTimer->stop();
    pending_ = Pending::None;
  }
  if (Board) ClearBoard();
  if (newImageSet) {
    Randomize();
    // Set 3 is the shapes again (CurrentImages): they come up half the time.
    ImageSet = Random(4);
  }
  if (scramble) {
    Idle = false;
    SetStatusText(Gyre::RANDTXT);
  } else {
    Idle = true;
  }
  LoweredFrames.clear(); // they belonged to the freed board
  Board = CreateBoard(kind, level, scramble);
  history_.Clear();
  Keys->BoardBuilt();
  // Before the view is built: a marker or button that appears under a
  // resting pointer reports it, and that report must stand.
  SetStatusText(Gyre::DEFAHINT);
  BuildBoardView(*Board, BoardPanel, CurrentImages());
  CreateMarkers();

  SizeWindow();
  STB->SetPanelWidth(0, (Board->ColCount + 1) * Gyre::FISHSIZE + Gyre::BORDERSIZE);
  SetMoveCount(0);
  mmpLayout_->SetDock(BottomMarkPanel, Dock::Bottom);

  TLevel info;
  GetLevelInfo(LastKind, LastLevel, info);
  setWindowTitle(ToQ(Gyre::Store->ReadString("PRODUCT") + " [" + info.Caption + "]"));
  CreateCentreButtons();
  UpdateGameItems();
  // The mark panels stay from board to board: a pointer resting on one
  // between its markers gets no new report, yet the text is the markers'.
  ShowHoverLook();
}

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
  const int width = std::max(1, f * Board->ColCount + 2 * f + 2 * b - 1);
  const int height = std::max(1, f * Board->RowCount + StatusBarHeight + 2 * f - 1);
  centralWidget()->setFixedSize(width, height);
  setFixedSize(width, height + MenuBarHeight(width));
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

void TPuz1::ClearBoard() {
  if (!Board) return;
  if (Solver) Solver->PositionChanged();
  turnTimer_->stop();
  turning_ = nullptr;
  if (Keys) Keys->BoardCleared();
  centreOfButton_.clear();
  RemoveMarkers();
  for (int r = 1; r < Board->RowCount; ++r)
    for (int c = 1; c < Board->ColCount; ++c)
      FreeCentreButton(BoardPanel, r, c);
  Board.reset(); // frees every cell's picture and frame
}

QSize TPuz1::ClientSize() const { return centralWidget()->size(); }

// ============================================================== board view

const ImageList& TPuz1::CurrentImages() const {
  switch (ImageSet) {
  case 1: return Images::IMisc();
  case 2: return Images::IDisney();
  default: return Images::IShapes();
  }
}

void TPuz1::CreateMarkers() {
  for (int r = 1; r <= Board->RowCount; ++r) {
    AddMarker(r, r - 1, LeftMarkPanel);
    AddMarker(r, r - 1, RightMarkPanel);
  }
  const int k = CurrentImages().Count();
  for (int n = 1; n <= Board->ColCount + 2; ++n) {
    AddMarker(n, k - 2, TopMarkPanel);
    AddMarker(n, k - 1, BottomMarkPanel);
  }
}

void TPuz1::AddMarker(int number, int imageIndex, TCustPnl* markPanel) {
  const int f = Gyre::FISHSIZE;
  QString letter;
  QPoint origin;
  if (markPanel == LeftMarkPanel) {
    letter = QStringLiteral("L");
    origin = {0, (number - 1) * f};
  } else if (markPanel == RightMarkPanel) {
    letter = QStringLiteral("R");
    origin = {1, (number - 1) * f};
  } else if (markPanel == TopMarkPanel) {
    letter = QStringLiteral("T");
    origin = {(number - 1) * f, 0};
  } else {
    letter = QStringLiteral("B");
    origin = {(number - 1) * f, 1};
  }
  const QString suffix = letter + QLatin1Char('_') + QString::number(number);
  auto hover = [this](QWidget* control, bool entered) { MarkHover(control, entered); };

  auto* frame = Owned(BoardPanel, QStringLiteral("HB") + suffix, new TBevel(markPanel));
  frame->setGeometry(origin.x(), origin.y(), f - 1, f - 1);
  frame->show();

  auto* square = Owned(BoardPanel, QStringLiteral("HSH") + suffix, new TCustShp(markPanel, hover));
  square->setGeometry(origin.x() + 1, origin.y() + 1, f - 3, f - 3);
  square->show();

  const ImageList& images = CurrentImages();
  auto* picture = Owned(BoardPanel, QStringLiteral("H") + suffix, new TCustImg(markPanel, hover));
  picture->setGeometry(origin.x() + (f - images.Width()) / 2,
                       origin.y() + (f - images.Height()) / 2, images.Width(), images.Height());
  picture->SetPicture(images.Picture(imageIndex));
  picture->show();
}

void TPuz1::RemoveMarker(int number, const QString& letter) {
  const QString suffix = letter + QLatin1Char('_') + QString::number(number);
  OwnerDirectory& owned = OwnerDirectory::Of(BoardPanel);
  for (const char* prefix : {"H", "HB", "HSH"})
    delete owned.Find(QLatin1String(prefix) + suffix);
}

void TPuz1::RemoveMarkers() {
  for (int n = 1; n <= Board->ColCount + 2; ++n)
    for (const char* letter : {"L", "R", "T", "B"})
      RemoveMarker(n, QLatin1String(letter));
}

void TPuz1::CreateCentreButtons() {
  for (int r = 1; r < Board->RowCount; ++r)
    for (int c = 1; c < Board->ColCount; ++c) {
      TBtn* centre = Board->CentreAt(r, c);
      if (centre->Ring.empty()) continue;
      // Each button reports the centre it was made for: nothing is looked
      // up from its name.
      auto click = [this, centre](TCustBtn*, int mouseButton) {
        Keys->PointerEntered(centre); // a click takes the selection as the pointer's hover does
        CentreClick(*centre, mouseButton);
      };
      auto hover = [this, centre](QWidget*, bool entered) { CentreHover(*centre, entered); };
      TCustBtn* button = CreateCentreButton(BoardPanel, r, c, Images::Btns(), click, hover, Idle);
      centreOfButton_[button] = centre;
    }
}

TBtn* TPuz1::CentreOf(const QWidget* button) const {
  const auto found = centreOfButton_.find(button);
  return found == centreOfButton_.end() ? nullptr : found->second;
}

QWidget* TPuz1::ButtonOf(const TBtn* centre) const {
  for (const auto& [button, buttonCentre] : centreOfButton_)
    if (buttonCentre == centre) return const_cast<QWidget*>(button);
  return nullptr;
}

// ============================================================= puzzle menu

void TPuz1::BuildPuzzleMenu(bool grouping) {
  std::string groups;
  ListGroups(groups);
  int previousKind = 0;
  const int groupCount = WordCount(groups, ",");
  for (int g = 1; g <= groupCount; ++g) {
    const std::string name = ExtractWord(g, groups, ",");
    QMenu* parent = SelectGameItem;
    if (grouping) {
      parent = SelectGameItem->addMenu(ToQ(name));
      parent->setObjectName(QStringLiteral("RG_%1").arg(g));
    }
    std::string entries;
    ListGroupPuzzles(name, entries);
    const int entryCount = WordCount(entries, ";");
    for (int i = 1; i <= entryCount; ++i) {
      const std::string entry = ExtractWord(i, entries, ";");
      const int kind = StrToInt(ExtractWord(1, entry, ","));
      const int level = StrToInt(ExtractWord(2, entry, ","));
      if (i == 1) previousKind = kind;
      if (kind != previousKind) {
        parent->addSeparator()->setObjectName(QStringLiteral("SEP_%1").arg(previousKind));
        previousKind = kind;
      }
      TLevel info;
      GetLevelInfo(kind, level, info);
      QAction* item = parent->addAction(ToQ(info.Caption));
      item->setObjectName(ControlName("PZ_", kind, level));
      connect(item, &QAction::triggered, this,
              [this, kind, level] { PuzzleItemClick(kind, level); });
    }
    if (!grouping && g != groupCount)
      SelectGameItem->addSeparator()->setObjectName(QStringLiteral("SPP_%1").arg(g));
  }
}

void TPuz1::PuzzleItemClick(int kind, int level) { NewBoard(kind, level, false, true); }

// ==================================================================== play

void TPuz1::CentreHover(TBtn& centre, bool entered) {
  // The pointer and the keys share the selection; a leave from a button
  // the keys have moved away from changes nothing on show.
  if (entered) {
    Solver->ClearShownMove();
    Keys->PointerEntered(&centre);
  } else if (!Keys->PointerLeft(&centre)) {
    return;
  }
  SetStatusText(entered ? Gyre::TURNTEXT : Gyre::DEFAHINT);
  HighlightRing(&centre, entered, Idle);
}

bool TPuz1::IsMarkControl(QWidget* control) const {
  for (QWidget* w = control; w; w = w->parentWidget())
    if (w == LeftMarkPanel || w == RightMarkPanel || w == TopMarkPanel || w == BottomMarkPanel)
      return true;
  return false;
}

void TPuz1::ShowHoverLook() {
  Keys->Withdraw();
  // Only where Qt agrees that the pointer has entered: its leave report
  // will then come too (not so for a widget that appeared while a mouse
  // button was held).
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  if (under && !under->underMouse()) under = nullptr;
  if (TBtn* centre = under ? CentreOf(under) : nullptr) return CentreHover(*centre, true);
  HighlightRing(nullptr, false, Idle);
  SetStatusText(under && IsMarkControl(under) ? Gyre::ASSTEXT : Gyre::DEFAHINT);
}

void TPuz1::MarkHover(QWidget* control, bool entered) {
  if (entered) {
    Solver->ClearShownMove();
    Keys->PointerEntered(nullptr);
    if (IsMarkControl(control)) SetStatusText(Gyre::ASSTEXT);
    return;
  }
  if (!Keys->PointerLeft(nullptr)) return; // what the keys show stays
  // Leaving a marker for the panel it stands on: the panel gets no new
  // enter report, yet the pointer is still over the marker strip.
  QWidget* panel = control->parentWidget();
  if (panel != MMP && IsMarkControl(panel) && panel->underMouse())
    SetStatusText(Gyre::ASSTEXT);
  else
    SetStatusText(Gyre::DEFAHINT);
}

void TPuz1::HighlightRing(TBtn* centre, bool on, bool idleNow) {
  for (TBevel* frame : LoweredFrames)
    frame->SetLowered(false);
  LoweredFrames.clear();
  if (!on || idleNow || !centre) return;
  for (TPnt* cell : centre->Ring) {
    auto* frame = dynamic_cast<TBevel*>(cell->Frame);
    if (!frame) continue;
    frame->SetLowered(true);
    LoweredFrames.push_back(frame);
  }
}

void TPuz1::CentreClick(TBtn& centre, int mouseButton) {
  // A click during a turn first lets that turn arrive, so every click is
  // played in order and none waits behind a queue of animations.
  FinishTurn();
  // A finished board stays as the player solved it until its report.
  if (Idle || Board->IsSolved()) return;
  if (mouseButton != 0 && mouseButton != 1) return;
  const TTurn turn{centre.Row, centre.Col, mouseButton == 1};
  history_.Made(turn);
  HighlightRing(&centre, true, Idle);
  PlayTurn(turn, TurnOrigin::Made);
}

void TPuz1::UndoItemClick() {
  // A key pressed during a turn lets that turn arrive first.
  FinishTurn();
  if (Idle || Board->IsSolved()) return;
  if (const auto turn = history_.Undo()) PlayTurn(*turn, TurnOrigin::Undone);
}

void TPuz1::RedoItemClick() {
  FinishTurn();
  if (Idle || Board->IsSolved()) return;
  if (const auto turn = history_.Redo()) PlayTurn(*turn, TurnOrigin::Made);
}

void TPuz1::UpdateGameItems() {
  const bool playing = Playing();
  UndoItem->setEnabled(playing && history_.CanUndo());
  RedoItem->setEnabled(playing && history_.CanRedo());
  ShowMoveItem->setEnabled(playing && !Solver->Solving());
  SolveItem->setEnabled(playing && !Solver->Solving());
}

void TPuz1::PlayMachineTurn(const TTurn& turn) {
  FinishTurn();
  if (!Playing()) return;
  history_.Made(turn);
  HighlightRing(Board->CentreAt(turn.Row, turn.Col), true, Idle);
  PlayTurn(turn, TurnOrigin::Solver);
}

void TPuz1::PlayTurn(const TTurn& turn, TurnOrigin origin) {
  TBtn* centre = Board->CentreAt(turn.Row, turn.Col);
  if (origin != TurnOrigin::Solver) Solver->PositionChanged();
  if (!centre || !Play(*Board, turn)) return;
  turnOrigin_ = origin;
  UpdateGameItems();
  Animate(*centre);
}

void TPuz1::Animate(TBtn& centre) {
  // The first pass at once, then one pass per pause: the event loop runs
  // between passes, so menus, keys and closing answer during a turn.
  turning_ = &centre;
  if (AnimateStep(centre)) {
    TurnArrived();
    return;
  }
  turnTimer_->start(Gyre::SMOOTH);
}

void TPuz1::NextAnimationPass() {
  if (turning_ && AnimateStep(*turning_)) TurnArrived();
}

void TPuz1::FinishTurn() {
  if (!turning_) return;
  for (const TPnt* cell : turning_->Ring)
    if (auto* picture = dynamic_cast<QWidget*>(cell->Image))
      MoveControl(picture, PieceOrigin(cell->Col), PieceOrigin(cell->Row));
  TurnArrived();
}

void TPuz1::TurnArrived() {
  turnTimer_->stop();
  turning_ = nullptr;
  // A turn taken back no longer counts, for the hint either; the solver's
  // turns count as moves, but the hint counts the player's own.
  const int counted = turnOrigin_ == TurnOrigin::Undone ? -1 : 1;
  SetMoveCount(moveCount_ + counted);
  if (turnOrigin_ != TurnOrigin::Solver) HintTurns += counted;
  if (turnOrigin_ == TurnOrigin::Made && Settings::HINTENABLED.Read(*Gyre::Store) &&
      Gyre::TURNHINTCOUNT == HintTurns)
    ArmValidTimer(Pending::Hint);
  if (Board->IsSolved())
    ArmValidTimer(turnOrigin_ == TurnOrigin::Solver ? Pending::Solved : Pending::Success);
  if (turnOrigin_ == TurnOrigin::Solver) Solver->SolveTurnArrived();
}

bool TPuz1::AnimateStep(TBtn& centre) {
  const int s = Gyre::DELTAMOVE;
  const int n = static_cast<int>(centre.Ring.size());
  int arrived = 0;
  for (int j = 0; j < n; ++j) {
    const TPnt& cell = centre.RingCell(j);
    auto* picture = dynamic_cast<QWidget*>(cell.Image);
    if (!picture) {
      if (++arrived == n) return true;
      continue;
    }
    const int tx = PieceOrigin(cell.Col), ty = PieceOrigin(cell.Row);
    const int x = picture->x(), y = picture->y();
    if (std::abs(x - tx) < s && std::abs(y - ty) < s) {
      if (x != tx || y != ty) MoveControl(picture, tx, ty);
      if (++arrived == n) return true;
      continue;
    }
    auto step = [s](int from, int to) {
      return from > to ? from - s : from < to ? from + s : from;
    };
    MoveControl(picture, step(x, tx), step(y, ty));
  }
  return false;
}

void TPuz1::SetMoveCount(int count) {
  moveCount_ = count;
  STB->SetText(1, QString::number(count));
}

void TPuz1::ArmValidTimer(Pending action) {
  pending_ = action;
  if (!ValidTimer->isActive()) ValidTimer->start();
}

void TPuz1::ShowSuccess() { ShowMsgDlg(DialogAnchor(), 4, Gyre::SUCCESSTXT); }

void TPuz1::ShowHint() { ShowMsgDlg(DialogAnchor(), 3, Gyre::HINTTTL); }

void TPuz1::ValidTimerTimer() {
  ValidTimer->stop();
  const Pending action = pending_;
  pending_ = Pending::None;
  switch (action) {
  case Pending::Success:
  case Pending::Solved:
    Idle = true;
    Keys->Withdraw();
    HighlightRing(nullptr, false, Idle); // the last turn's ring, a solver's too
    UpdateGameItems();
    SetStatusText(Gyre::DEFAHINT);
    if (action == Pending::Success)
      ShowSuccess();
    else
      ShowMsgDlg(DialogAnchor(), 4, Gyre::SOLVEDTXT);
    NewBoard(0, 0, false, false);
    break;
  case Pending::Hint:
    ShowHint();
    Settings::HINTENABLED.Write(*Gyre::Store, false);
    Gyre::Store->Save(false);
    break;
  case Pending::None: break;
  }
}

// =========================================================== menu commands

void TPuz1::NewGameItemClick() { NewBoard(0, 0, true, false); }

void TPuz1::OptionsItemClick() {
  const int placement = Gyre::WINPOS;
  if (!ShowOptions(DialogAnchor(), pos())) return;
  ReadSettings();
  if (Gyre::WINPOS != placement) PlaceWindow();
}

void TPuz1::ExitItemClick() { close(); }

void TPuz1::HelpContentsItemClick() { ShowHelp(); }

void TPuz1::AboutItemClick() { ShowAbout(DialogAnchor()); }

void TPuz1::closeEvent(QCloseEvent* event) {
  Solver->Stop();
  FinishTurn();
  if (ConfirmAbandon())
    event->accept();
  else
    event->ignore();
}
