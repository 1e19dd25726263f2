// Text from outside the program in a message: a "~" (the message's line
// break) or a line end in a file's name, a file's line or a typed number
// stays within its line of the message.
#include "core/Patience.h"
#include "ui/game/GameFixture.h"

#include "game/StartRequest.h"
#include "text/Strings.h"

#include <QLabel>

#include <fstream>

namespace {

class OutsideText : public GameFixture {
protected:
  struct Shown {
    QString first, second;
    bool third = false;
  };
  // Starts the window as the command line asks and reads the message that
  // comes up.
  Shown MessageOnStart(const TStartRequest& request) {
    TPuz1& w = Start();
    Shown shown;
    AnswerNextDialog("BitBtn1", [&shown] {
      QWidget* dialog = QApplication::activeModalWidget();
      shown.first = dialog->findChild<QLabel*>(QStringLiteral("MP"))->text();
      shown.second = dialog->findChild<QLabel*>(QStringLiteral("MB"))->text();
      shown.third = dialog->findChild<QLabel*>(QStringLiteral("MC"))->isVisible();
    });
    w.StartWith(request);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.first.isEmpty(); }, testdata::Patient(5000)));
    QTest::qWait(50);
    return shown;
  }
};

TEST_F(OutsideText, AFileNameAndItsBadLineKeepTheirLines) {
  const std::string file = dir_.File("my~game.gyrandel");
  std::ofstream(file) << "Gyrandel saved game 2\npuzzle 1 ~1\n";
  const Shown shown = MessageOnStart({file, ""});
  EXPECT_EQ(shown.first, ToQ(FillIn(Gyre::OPENFAILTXT, {"my\u223Cgame.gyrandel"})));
  EXPECT_EQ(shown.second,
            ToQ(FillIn(Gyre::LINETXT, {"2", FillIn(Gyre::FILEBADLINE, {"puzzle 1 \u223C1"})})));
  EXPECT_FALSE(shown.third);
}

TEST_F(OutsideText, ATypedNumberKeepsItsLine) {
  const Shown shown = MessageOnStart({"", "4~2\n-58213-8"});
  EXPECT_EQ(shown.first, ToQ(FillIn(Gyre::NUMBADTXT, {"4\u223C2?-58213-8"})));
  EXPECT_EQ(shown.second, ToQ(Gyre::NUMSHAPETXT));
  EXPECT_FALSE(shown.third);
}

} // namespace
