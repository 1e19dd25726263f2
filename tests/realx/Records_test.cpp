// Records, the game clock and par, as a player meets them: a whole game
// won with real clicks reports its moves, time and par and enters the
// records; a game won with "Show a move" used is won with help and leaves
// the records alone; the report fits whatever the board's width.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "game/PuzzleMenu.h"
#include "session/Par.h"
#include "store/PuzzleCatalogue.h"
#include "store/Records.h"

#include <QLabel>
#include <QTreeWidget>

#include "text/Strings.h"

class Records : public RealGame {
protected:
  // A new game of the puzzle on the board, its par known.
  void NewGameWithPar() {
    Key(XK_F2);
    ASSERT_FALSE(window_->Idle());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->Session().Par().has_value(); },
                                testdata::Patient(20000)))
        << "no par was worked out";
  }
  // Plays the solver's way from here with real clicks, as a player who
  // found it would, thinking a while after the first turn; the success
  // report is answered by `look`.
  void PlayToTheEnd(Look look, int thinkMs = 0) {
    const auto turns = Solve(CapturePosition(*window_->Board()));
    ASSERT_TRUE(turns.has_value());
    ASSERT_FALSE(turns->empty());
    AnswerNextByKey(XK_Return, std::move(look));
    for (std::size_t i = 0; i < turns->size(); ++i) {
      const TTurn& turn = (*turns)[i];
      RealClick(Button(turn.Row, turn.Col), turn.Advance ? 3 : 1);
      if (i == 0) realx::Settle(thinkMs);
    }
    WaitAnswered(20000);
  }
  static QString ReportLine(QWidget* dialog) {
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("MC"));
    return line && line->isVisible() ? line->text() : QString();
  }
  // The row of the puzzle in the Records dialog.
  static QTreeWidgetItem* RowOf(QWidget* dialog, int kind, int level) {
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("RecordsList"));
    if (!list) return nullptr;
    TLevel info;
    GetLevelInfo(kind, level, info);
    const auto found = list->findItems(ToQ(info.Caption), Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
};

TEST_F(Records, AGameWonWithRealClicksReportsMovesTimeAndParAndEntersTheRecords) {
  Start({"HINTENABLED=0"}); // no one-time hint between the turns
  NewGameWithPar();
  if (HasFatalFailure()) return;
  const int par = *window_->Session().Par();
  // The par is the solver's way from the start, which is here.
  EXPECT_EQ(ParOf(CapturePosition(*window_->Board())), par);

  QString line;
  std::int64_t time = 0;
  PlayToTheEnd(
      [&](QWidget* dialog) {
        line = ReportLine(dialog);
        time = window_->Session().PlayingTime();
      },
      1100);
  EXPECT_GE(time, 1100);
  const std::string text = FromQ(line);
  const std::string expected = std::to_string(par) + " moves in " + FormatPlayingTime(time) +
                               " \u2014 " + FillIn(Gyre::PARTXT, {std::to_string(par)}) + ". " +
                               Gyre::NEWRECORDTXT;
  EXPECT_EQ(text, expected);

  // Game > Records... by the keys: the puzzle's row, marked.
  QTreeWidgetItem* row = nullptr;
  QString current;
  AnswerNextByKey(XK_Return, [&](QWidget* dialog) {
    row = RowOf(dialog, 1, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("1"));
    EXPECT_EQ(row->text(2), QString::number(par));
    EXPECT_EQ(row->text(3), QString::number(par));
    EXPECT_TRUE(row->text(4).startsWith(QStringLiteral("0:0"))) << FromQ(row->text(4));
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("RecordsList"));
    current = list->currentItem() ? list->currentItem()->text(0) : QString();
    EXPECT_EQ(current, row->text(0)) << "the puzzle on the board is not the one chosen";
  });
  Key(XK_g, {XK_Alt_L});
  realx::Settle(100);
  realx::PressKey(XK_c); // Re&cords...
  WaitAnswered();
  EXPECT_EQ(ReadRecord(*Gyre::Store, 1, 1).Won, 1);

  // Won again with "Show a move" used: with help, the record unchanged.
  const TRecord before = ReadRecord(*Gyre::Store, 1, 1);
  NewGameWithPar();
  if (HasFatalFailure()) return;
  Key(XK_h);
  EXPECT_TRUE(QTest::qWaitFor([this] { return window_->Solver->ShownMove().has_value(); },
                              testdata::Patient(20000)));
  EXPECT_TRUE(window_->Session().Helped());
  PlayToTheEnd([&line](QWidget* dialog) { line = ReportLine(dialog); });
  EXPECT_NE(line.indexOf(ToQ(", " + Gyre::WITHHELPTXT)), -1) << FromQ(line);
  EXPECT_EQ(line.indexOf(ToQ(Gyre::NEWRECORDTXT)), -1) << FromQ(line);
  EXPECT_EQ(ReadRecord(*Gyre::Store, 1, 1), before);
  // Written to the data file, not only held by this copy.
  TEncriptor stored(dir_.File("Gyre.dat"), true);
  EXPECT_EQ(ReadRecord(stored, 1, 1), before);
  EXPECT_EQ(Fault(), "");
}

TEST_F(Records, TheReportFitsAtEveryBoardWidth) {
  for (const char* cellSize : {"FISHSIZE=32", "FISHSIZE=64"}) {
    Start({cellSize});
    for (int kind = 1; kind <= 8; ++kind)
      for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(std::string(cellSize) + ", puzzle " + std::to_string(kind) + "/" +
                     std::to_string(level));
        window_->PuzzleItemClick(kind, level);
        Key(XK_F2);
        TBtn* centre = nullptr;
        for (int r = 1; r < window_->Board()->RowCount && !centre; ++r)
          for (int c = 1; c < window_->Board()->ColCount && !centre; ++c)
            if (!window_->Board()->CentreAt(r, c)->Ring.empty())
              centre = window_->Board()->CentreAt(r, c);
        ASSERT_NE(centre, nullptr);
        ArrangeOneTurnFromSolved(*window_->Board(), *centre);
        AnswerNextByKey(XK_Return, [](QWidget* dialog) {
          auto* line = dialog->findChild<QLabel*>(QStringLiteral("MC"));
          ASSERT_NE(line, nullptr);
          EXPECT_TRUE(line->isVisible());
          EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()))
              << FromQ(line->text());
          EXPECT_TRUE(dialog->rect().contains(
              line->geometry().translated(line->parentWidget()->mapTo(dialog, QPoint(0, 0)))));
          const QRect screen = dialog->screen()->availableGeometry();
          EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << "the report leaves the screen";
        });
        RealClick(Button(centre->Row, centre->Col));
        WaitAnswered();
        if (HasFatalFailure()) return;
      }
    window_.reset();
  }
}

TEST_F(Records, TheSelectGameMenuMarksThePuzzleOnTheBoard) {
  TPuz1& w = Start({"GROUPINGMENU=1"});
  for (auto [kind, level] : {std::pair{5, 2}, std::pair{1, 3}}) {
    w.PuzzleItemClick(kind, level);
    int checked = 0;
    for (QAction* item : w.SelectGameItem->findChildren<QAction*>())
      if (item->isChecked()) {
        ++checked;
        EXPECT_EQ(item->objectName(), ControlName("PZ_", kind, level));
      }
    EXPECT_EQ(checked, 1);
  }
}
