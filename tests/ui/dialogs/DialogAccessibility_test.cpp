// The dialogs as a screen reader and the keyboard find them: the speed bars
// named by their own labels, a message's lines in reading order and its
// icon named, the links and the link switch reached with Tab, opened with
// Enter or Space and offered as links with a press action.
#include "DialogFixture.h"
#include "core/Patience.h"
#include "dialogs/AboutBox.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/OptionsDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

using namespace dialogtest;

namespace {

QAccessibleInterface* Face(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}
QString Name(QObject* object) { return Face(object)->text(QAccessible::Name); }

// The object names of the controls Tab goes through from the focus, until
// the focus is back where it started.
QStringList TabRound(QDialog* dialog) {
  dialog->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, testdata::Patient(5000)));
  QWidget* start = dialog->focusWidget();
  QStringList round;
  for (int i = 0; i < 12; ++i) {
    Key(dialog, Qt::Key_Tab);
    round << dialog->focusWidget()->objectName();
    if (dialog->focusWidget() == start) break;
  }
  return round;
}

const std::vector<std::string> Links = {"HOMEPAGE=https://home.example",
                                        "EMAIL=me@home.example",
                                        "WEBPAGE=https://web.example/help",
                                        "WEBID=Web",
                                        "EMAILID=E-mail",
                                        "ALTINETTL=Mirror links"};

class DialogAccessibility : public DialogTest {};

TEST_F(DialogAccessibility, TheSpeedBarsAreNamedByTheirOwnLabels) {
  OpenStore({"SPEEDGRPN=Animation", "STEPTTL=Step", "DELAYTTL=Pause"});
  WhenShown([](QDialog* options) {
    // Not " Animation ", the caption of the group they stand in.
    EXPECT_EQ(Name(Child<QWidget>(options, "StepMove")), "Step");
    EXPECT_EQ(Name(Child<QWidget>(options, "DelayMove")), "Pause");
    options->reject();
  });
  ShowOptions({0, 0}, 1, 1, std::nullopt);
}

TEST_F(DialogAccessibility, AMessageIsReadLineByLineAndItsIconIsNamed) {
  OpenStore();
  WhenShown([](QDialog* message) {
    // An alert: a screen reader reads all its lines, short ones too.
    EXPECT_EQ(Face(message)->role(), QAccessible::AlertMessage);
    QAccessibleInterface* area = Face(Child<QWidget>(message, "MMP"));
    const int first = area->indexOfChild(Face(Child<QWidget>(message, "MP")));
    const int second = area->indexOfChild(Face(Child<QWidget>(message, "MB")));
    EXPECT_GE(first, 0);
    EXPECT_LT(first, second) << "the second line is read first";
    EXPECT_EQ(Name(Child<QWidget>(message, "MP")), "First line");
    EXPECT_EQ(Name(Child<QWidget>(message, "Image")), "question");
    message->reject();
  });
  ShowMsgDlg({0, 0}, 1, "First line~Second line");
}

TEST_F(DialogAccessibility, TheAboutBoxTitleLinesAreOneText) {
  OpenStore({"PRODUCT=Gyrandel", "VERSIONID=Version", "VERNUM=1.0", "VERDATE=16 December 2026"});
  WhenShown([](QDialog* about) {
    QAccessibleInterface* title = Face(Child<QWidget>(about, "TP"));
    EXPECT_EQ(title->role(), QAccessible::StaticText);
    EXPECT_EQ(title->text(QAccessible::Name), "Gyrandel, Version 1.0, 16 December 2026");
    // The lines are not read once more on their own.
    EXPECT_EQ(title->childCount(), 0);
    about->accept();
  });
  ShowAbout({0, 0});
}

TEST_F(DialogAccessibility, TheAboutBoxLinksAreReachedWithTabAndOpenedWithEnterOrSpace) {
  OpenStore(Links);
  WhenShown([this](QDialog* box) {
    EXPECT_EQ(TabRound(box), QStringList({"URLSW", "Home", "EMail", "BitBtn1"}));
    auto* home = Child<QLabel>(box, "Home");
    auto* mail = Child<QLabel>(box, "EMail");
    home->setFocus();
    Key(box, Qt::Key_Return);
    mail->setFocus();
    Key(box, Qt::Key_Space);
    EXPECT_TRUE(box->isVisible()) << "Enter on a link is not the OK button's";
    // A link with its one action, named by its address.
    EXPECT_EQ(Face(home)->role(), QAccessible::Link);
    EXPECT_EQ(Name(home), "https://home.example");
    Face(mail)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Name(Child<QWidget>(box, "Image1")), "Program icon");
    box->accept();
  });
  ShowAbout({0, 0});
  EXPECT_EQ(shellRequests, QStringList({"https://home.example", "mailto:me@home.example",
                                        "mailto:me@home.example"}));
}

TEST_F(DialogAccessibility, TheHelpWindowsLinksAndSwitchFollowTheTextInTheTabOrder) {
  OpenStore(Links);
  WhenShown([](QDialog* help) {
    EXPECT_EQ(TabRound(help),
              QStringList({"HomeP", "MailP", "URLSW", "BitBtn1", "BitBtn2", "MainText"}));
    // The pictures repeat the links: named, but no stops of their own.
    EXPECT_EQ(Name(Child<QWidget>(help, "HomeI")), "Web");
    EXPECT_EQ(Name(Child<QWidget>(help, "MailI")), "E-mail");
    EXPECT_EQ(Child<QWidget>(help, "HomeI")->focusPolicy(), Qt::NoFocus);
    // Space on the switch shows the other addresses, as a click does.
    Child<QWidget>(help, "URLSW")->setFocus();
    Key(help, Qt::Key_Space);
    EXPECT_NE(Child<QAbstractButton>(help, "URLSW")->text(), "Mirror links");
    help->reject();
  });
  ShowHelp();
}

} // namespace
