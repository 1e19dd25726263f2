#include "game/MainWindow.h"

#include "game/BoardView.h"
#include "game/SolverPlay.h"
#include "model/BoardKinds.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "store/PuzzleCatalogue.h"
#include "text/Strings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The main window's menus: the items with their shortcuts, their captions
// from the data file, and the puzzle menu.

void TPuz1::CreateMenus() {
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
