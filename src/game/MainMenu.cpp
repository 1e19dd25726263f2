/*
 * Builds the menu bar in two phases, because the window makes its menus before the data file with
 * the captions is open. CreateMainMenu adds the items without text and wires them to the window's
 * handlers, and SetMainMenuCaptions later fills in the text through the members stored here. Items
 * created with a final false start disabled; after that the window's UpdateGameItems switches them
 * as the game changes.
 */
#include "game/MainMenu.h"

#include "game/MainWindow.h"
#include "game/SolverPlay.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"

#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

void CreateMainMenu(TPuz1& window) {
  TPuz1* w = &window;
  // An item named like its object, with its shortcut keys; those that act
  // on a game in progress wait for one.
  auto item = [w](QMenu* menu, const char* name, auto action,
                  std::initializer_list<QKeySequence> keys = {}, bool enabled = true) {
    // The window is the context object of the connection, so Qt drops the connection when the
    // window is destroyed. The action may be a member function of the window or a lambda.
    QAction* added = menu->addAction(QString(), w, action);
    added->setObjectName(QLatin1String(name));
    added->setShortcuts(keys);
    added->setEnabled(enabled);
    return added;
  };
  auto menu = [](QMenu* added, const char* name) {
    added->setObjectName(QLatin1String(name));
    return added;
  };
  w->GameItem = menu(w->menuBar()->addMenu(QString()), "GameItem");
  w->NewGameItem = item(w->GameItem, "NewGameItem", &TPuz1::NewGameItemClick, {Qt::Key_F2});
  w->UndoItem = item(w->GameItem, "UndoItem", &TPuz1::UndoItemClick, {Qt::CTRL | Qt::Key_Z}, false);
  w->RedoItem = item(w->GameItem, "RedoItem", &TPuz1::RedoItemClick,
                     {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, false);
  // The solver does not exist yet when the menus are made. The lambda therefore holds the window
  // pointer and reads the Solver member when the item is triggered; binding to the solver here
  // would take a null pointer.
  w->ShowMoveItem = item(
      w->GameItem, "ShowMoveItem", [w] { w->Solver->ShowMove(); }, {Qt::Key_H}, false);
  w->SolveItem = item(
      w->GameItem, "SolveItem", [w] { w->Solver->Solve(); }, {}, false);
  w->RestartItem = item(w->GameItem, "RestartItem", &TPuz1::RestartItemClick, {}, false);
  w->GameNumberItem = item(w->GameItem, "GameNumberItem", &TPuz1::GameNumberItemClick);
  w->SaveGameItem =
      item(w->GameItem, "SaveGameItem", &TPuz1::SaveGameItemClick, {QKeySequence::Save}, false);
  w->OpenGameItem =
      item(w->GameItem, "OpenGameItem", &TPuz1::OpenGameItemClick, {QKeySequence::Open});
  w->RecordsItem = item(w->GameItem, "RecordsItem", &TPuz1::RecordsItemClick);
  // Left empty here: BuildPuzzleMenu fills this submenu once the catalogue is open.
  w->SelectGameItem = menu(w->GameItem->addMenu(QString()), "SelectGameItem");
  w->GameItem->addSeparator()->setObjectName(QStringLiteral("N9"));
  w->OptionsItem = item(w->GameItem, "OptionsItem", &TPuz1::OptionsItemClick);
  w->GameItem->addSeparator()->setObjectName(QStringLiteral("N8"));
  w->ExitItem = item(w->GameItem, "ExitItem", &TPuz1::ExitItemClick, {Qt::ALT | Qt::Key_X});

  w->HelpItem = menu(w->menuBar()->addMenu(QString()), "HelpItem");
  w->HelpContentsItem =
      item(w->HelpItem, "HelpContentsItem", &TPuz1::HelpContentsItemClick, {Qt::Key_F1});
  w->HelpItem->addSeparator()->setObjectName(QStringLiteral("N1"));
  w->AboutItem = item(w->HelpItem, "AboutItem", &TPuz1::AboutItemClick);
}

// Needs CreateMainMenu to have filled the members and the data file's texts to be loaded. Menus
// take their caption through setTitle, items through setText.
void SetMainMenuCaptions(TPuz1& w) {
  w.GameItem->setTitle(ToQ(Gyre::GAMEITM));
  w.NewGameItem->setText(ToQ(Gyre::NEWGAMEITM));
  w.UndoItem->setText(ToQ(Gyre::UNDOITM));
  w.RedoItem->setText(ToQ(Gyre::REDOITM));
  w.ShowMoveItem->setText(ToQ(Gyre::SHOWMOVEITM));
  w.SolveItem->setText(ToQ(Gyre::SOLVEITM));
  w.RestartItem->setText(ToQ(Gyre::RESTARTITM));
  w.GameNumberItem->setText(ToQ(Gyre::GAMENUMITM));
  w.SaveGameItem->setText(ToQ(Gyre::SAVEGAMEITM));
  w.OpenGameItem->setText(ToQ(Gyre::OPENGAMEITM));
  w.RecordsItem->setText(ToQ(Gyre::RECORDSITM));
  w.SelectGameItem->setTitle(ToQ(Gyre::SELGAMEITM));
  w.OptionsItem->setText(ToQ(Gyre::OPTIONSITM));
  w.ExitItem->setText(ToQ(Gyre::EXITITM));
  w.HelpItem->setTitle(ToQ(Gyre::HLPITM));
  w.HelpContentsItem->setText(ToQ(Gyre::HLPCNTITM));
  w.AboutItem->setText(ToQ(Gyre::ABOUTITM));
}
