/*
 * Lays out the main window's widgets in two nested dock layouts and stores each widget in the
 * window's members. BuildClientArea must run first, since BuildMarkPanels parents its panels to
 * the MMP widget made there and docks them in the layout returned as Middle. The widths of the
 * strips and mark panels are provisional here: SizeWindow sets them for each board.
 */
#include "game/ClientArea.h"

#include "game/BoardSpeech.h"
#include "game/MainWindow.h"
#include "game/UserSettings.h"
#include "platform/DockLayout.h"
#include "platform/StatusBar.h"

TClientLayouts BuildClientArea(TPuz1& w) {
  auto* client = new QWidget(&w);
  client->setObjectName(QStringLiteral("Client"));
  w.setCentralWidget(client);
  auto* layout = new DockLayout(client);
  w.STB = new TStatusBar(client);
  w.STB->setObjectName(QStringLiteral("STB"));
  w.STB->SetLabel(1, MoveCountLabel()); // a bare number says nothing to a screen reader
  w.LLP = new QWidget(client);
  w.LLP->setObjectName(QStringLiteral("LLP"));
  w.RRP = new QWidget(client);
  w.RRP->setObjectName(QStringLiteral("RRP"));
  w.MMP = new QWidget(client);
  w.MMP->setObjectName(QStringLiteral("MMP"));
  layout->AddWidget(w.STB, Dock::Bottom, TPuz1::StatusBarHeight);
  layout->AddWidget(w.LLP, Dock::Left, 0);
  layout->AddWidget(w.RRP, Dock::Right, 0);
  layout->AddWidget(w.MMP, Dock::Client);
  return {layout, new DockLayout(w.MMP)};
}

void BuildMarkPanels(TPuz1& w, DockLayout& middle, const THoverEvent& hover) {
  auto makePanel = [&](const char* name, Dock dock) {
    auto* panel = new TCustPnl(w.MMP, hover);
    panel->setObjectName(QLatin1String(name));
    // The window's constructor gets here before ReadSettings, so FISHSIZE may still be its initial
    // 0; SizeWindow gives the panels their real extent.
    middle.AddWidget(panel, dock, Gyre::FISHSIZE);
    return panel;
  };
  w.LeftMarkPanel = makePanel("LeftMarkPanel", Dock::Left);
  w.RightMarkPanel = makePanel("RightMarkPanel", Dock::Right);
  w.TopMarkPanel = makePanel("TopMarkPanel", Dock::Top);
  w.BottomMarkPanel = makePanel("BottomMarkPanel", Dock::Top); // NewBoard docks it below
  w.BoardPanel = new TBoardPanel(w.MMP);
  w.BoardPanel->setObjectName(QStringLiteral("BoardPanel"));
  middle.AddWidget(w.BoardPanel, Dock::Client);
}
