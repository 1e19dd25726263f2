// The about box: texts, the width rule, the button one pixel lower, the
// link switch, the two links and the ways it closes.
#include "DialogFixture.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogLook.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

using namespace dialogtest;

namespace {

// The tests share one order: OpenStore sets the data entries, WhenShown registers the checks, and
// then the box is opened. The checks have to be registered first, because a modal box holds the
// test until something closes it. That is why each set of checks ends with a step that closes the
// box.
class AboutTest : public DialogTest {};

QLabel* Label(QDialog* d, const char* name) { return Child<QLabel>(d, name); }

// Measured with the font from DialogLook at run time, so the expected widths follow the fonts of
// the machine instead of fixed pixel counts.
int Width10(const QString& text) {
  return QFontMetrics(DialogLook::SansFont(10)).horizontalAdvance(text);
}
// The product name is measured at size 18 and the address at 10, so a name with fewer characters
// can still be the wider of the two.
int ProductWidth(const QString& text) {
  return QFontMetrics(DialogLook::SansFont(18, true)).horizontalAdvance(text);
}

TEST_F(AboutTest, ShowsTheProductVersionAuthorAndLinks) {
  // Each entry has a value of its own, so a label filled from the wrong entry fails its check.
  OpenStore({"ABOUTCAPTION=About it", "PRODUCT=Rings", "VERSIONID=Version", "VERNUM=2.5",
             "VERDATE=1 May", "AUTHOR=Someone", "AUTHORID=By", "HOMEID=Web", "EMAILID=Mail",
             "HOMEPAGE=https://home.example", "EMAIL=me@home.example", "OKTTL=Fine"});
  WhenShown([](QDialog* box) {
    EXPECT_EQ(box->windowTitle(), "About it");
    // The point given to ShowAbout places the frame, title bar and borders included, not the area
    // inside it.
    EXPECT_EQ(box->frameGeometry().topLeft(), QPoint(66, 44));
    EXPECT_EQ(Label(box, "Product")->text(), "Rings");
    EXPECT_EQ(Label(box, "Version")->text(), "Version 2.5");
    EXPECT_EQ(Label(box, "VersionDate")->text(), "1 May");
    EXPECT_EQ(Label(box, "Author")->text(), "Someone");
    EXPECT_EQ(Label(box, "AuthorL")->text(), "By : ");
    EXPECT_EQ(Label(box, "HomeL")->text(), "Web : ");
    EXPECT_EQ(Label(box, "EmailL")->text(), "Mail : ");
    EXPECT_EQ(Label(box, "Home")->text(), "https://home.example");
    EXPECT_EQ(Label(box, "EMail")->text(), "me@home.example");
    EXPECT_EQ(Child<QPushButton>(box, "BitBtn1")->text(), "Fine");

    // The title lines start where the value column does.
    EXPECT_EQ(Label(box, "Product")->pos(), QPoint(84, 2));
    EXPECT_EQ(Label(box, "Version")->pos(), QPoint(84, 36));
    EXPECT_EQ(Label(box, "VersionDate")->pos(), QPoint(84, 61));
    EXPECT_EQ(Child<QWidget>(box, "Panel9")->geometry(), QRect(7, 7, 68, 68));
    // Centred in the 68 pixel square: 18 + 32 + 18 = 68.
    EXPECT_EQ(Child<QWidget>(box, "Image1")->geometry(), QRect(18, 18, 32, 32));
    EXPECT_EQ(Child<QWidget>(box, "MP")->geometry().topLeft(), QPoint(84, 91));
    EXPECT_EQ(Label(box, "EMail")->geometry(), QRect(0, 50, box->width() - 79, 25));
    EXPECT_EQ(Label(box, "HomeL")->geometry(), QRect(0, 25, 79, 25));
    EXPECT_EQ(DialogLook::TextColour(Label(box, "AuthorL")), DialogLook::Maroon);
    // The shipped green a shade darker: on a light window it stood out too
    // little to be read with ease.
    const QColor product = DialogLook::TextColour(Label(box, "Product"));
    EXPECT_EQ(product.hslHue(), DialogLook::Green.hslHue());
    EXPECT_LT(product.lightness(), DialogLook::Green.lightness());
    EXPECT_EQ(DialogLook::TextColour(Label(box, "Home")), DialogLook::Blue);
    // The strip with the button starts at 91 + 111 = 202 and is 41 high, which makes 243.
    EXPECT_EQ(box->height(), 91 + 111 + 41);
    Click(box, "BitBtn1");
  });
  ShowAbout({66, 44});
}

TEST_F(AboutTest, IsAsWideAsTheHomeAddressOrTheProductName) {
  struct Case {
    std::string product, home, author, email;
    bool homeDecides;
  };
  const Case cases[] = {
      {"Rings", "https://a.rather.long.home.page.example/with/a/path", "A", "b@c", true},
      {"A much longer product name", "https://h.example", "A", "b@c", false},
      // Author and e-mail do not count, however long.
      {"Rings", "h.example", std::string(90, 'W'), std::string(90, 'm').append("@x"), false},
      {"", "", "Someone", "b@c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    OpenStore(
        {"PRODUCT=" + c.product, "HOMEPAGE=" + c.home, "AUTHOR=" + c.author, "EMAIL=" + c.email});
    WhenShown([&c](QDialog* box) {
      const int home = Width10(QString::fromStdString(c.home));
      const int product = ProductWidth(QString::fromStdString(c.product));
      // Checks the table itself: with the fonts in use, the text meant to decide must really be
      // the wider one, or the width check below would not cover that case. A tie counts for the
      // address.
      EXPECT_EQ(home >= product, c.homeDecides);
      // An address 300 pixels wide beside a product name of 120 gives a box of 394 and an MP of
      // 315.
      EXPECT_EQ(box->width(), 94 + std::max(home, product));
      EXPECT_EQ(Child<QWidget>(box, "MP")->width(), box->width() - 79);
      Click(box, "BitBtn1");
    });
    ShowAbout({0, 0});
  }
}

TEST_F(AboutTest, TheButtonStandsOnePixelLowerThanInTheOtherStrips) {
  OpenStore();
  WhenShown([](QDialog* box) {
    // (41 - 26) / 2 = 7 elsewhere; 8 here.
    EXPECT_EQ(Child<QWidget>(box, "BitBtn1")->geometry(), QRect(8, 8, 88, 26));
    EXPECT_EQ(Child<QWidget>(box, "BP")->geometry(), QRect(0, 91 + 111, box->width(), 41));
    // The switch sits level with the button.
    EXPECT_EQ(Child<QWidget>(box, "URLSW")->y(), 8);
    Click(box, "BitBtn1");
  });
  ShowAbout({0, 0});
}

TEST_F(AboutTest, TheSwitchChangesBothLinksAndTheBoxKeepsItsWidth) {
  // The alternative address is longer than the main one, so a box that resized itself on switching
  // would be noticed.
  OpenStore({"HOMEPAGE=https://home.example", "EMAIL=me@home.example",
             "AHOMEPAGE=https://a.much.longer.alternative.home.example/path",
             "AEMAIL=me@alt.example", "ALTINETTL=Mirror", "PRIMINETTL=Main links",
             "PRODUCT=Rings"});
  WhenShown([](QDialog* box) {
    auto* toggle = Child<QToolButton>(box, "URLSW");
    const int width = box->width();
    const int right = toggle->geometry().right();
    EXPECT_EQ(toggle->text(), "Mirror");
    // The switch wears the colour of the links it leads to: purple while the main ones show, blue
    // while the alternative ones do.
    EXPECT_EQ(toggle->palette().color(QPalette::ButtonText), DialogLook::Purple);
    // QRect::right() is the last pixel inside, hence the extra 1: in a box 300 wide it is 295,
    // leaving 296 to 299 as the margin of 4.
    EXPECT_EQ(right, width - 4 - 1);
    Click(box, "Home");
    Click(box, "EMail");

    Click(box, "URLSW");
    EXPECT_EQ(toggle->text(), "Main links");
    EXPECT_EQ(toggle->palette().color(QPalette::ButtonText), DialogLook::Blue);
    // The right edge is the fixed one, so a caption of another width moves the left edge.
    EXPECT_EQ(toggle->geometry().right(), right);
    EXPECT_EQ(Label(box, "Home")->text(), "https://a.much.longer.alternative.home.example/path");
    EXPECT_EQ(Label(box, "EMail")->text(), "me@alt.example");
    EXPECT_EQ(DialogLook::TextColour(Label(box, "Home")), DialogLook::Purple);
    EXPECT_EQ(DialogLook::TextColour(Label(box, "HomeL")), DialogLook::Navy);
    EXPECT_EQ(DialogLook::TextColour(Label(box, "EmailL")), DialogLook::Navy);
    // The author has no alternative, so this caption keeps its colour while the two link captions
    // change.
    EXPECT_EQ(DialogLook::TextColour(Label(box, "AuthorL")), DialogLook::Maroon);
    EXPECT_EQ(box->width(), width);
    Click(box, "Home");
    Click(box, "EMail");

    Click(box, "URLSW");
    EXPECT_EQ(Label(box, "Home")->text(), "https://home.example");
    EXPECT_EQ(Label(box, "EMail")->text(), "me@home.example");
    EXPECT_EQ(DialogLook::TextColour(Label(box, "EMail")), DialogLook::Blue);
    EXPECT_EQ(DialogLook::TextColour(Label(box, "HomeL")), DialogLook::Maroon);
    EXPECT_TRUE(box->isVisible());
    Click(box, "BitBtn1");
  });
  ShowAbout({0, 0});
  // One request for each link click, in click order. The mail links gain the mailto: prefix here,
  // while the labels show the bare address.
  EXPECT_EQ(shellRequests, QStringList({"https://home.example", "mailto:me@home.example",
                                        "https://a.much.longer.alternative.home.example/path",
                                        "mailto:me@alt.example"}));
}

TEST_F(AboutTest, EnterAndEscGiveOkAndTheCloseBoxCancel) {
  OpenStore();
  struct Ending {
    std::function<void(QDialog*)> act;
    int result;
  };
  const Ending endings[] = {
      {[](QDialog* box) { Key(box, Qt::Key_Return); }, QDialog::Accepted},
      {[](QDialog* box) { Key(box, Qt::Key_Escape); }, QDialog::Accepted},
      {[](QDialog* box) { Click(box, "BitBtn1"); }, QDialog::Accepted},
      {[](QDialog* box) { box->close(); }, QDialog::Rejected},
  };
  for (const Ending& e : endings) {
    // A new box for each ending, run directly because the result of exec() is what is compared.
    // Escape needs its own case, since a plain QDialog would answer it with Rejected.
    TAboutBox box;
    WhenShown([&e](QDialog* shown) {
      EXPECT_EQ(shown->focusWidget(), Child<QWidget>(shown, "BitBtn1"));
      e.act(shown);
    });
    EXPECT_EQ(box.exec(), e.result);
  }
  // Opening and closing the box in these four ways leaves the store unmodified.
  EXPECT_FALSE(Gyre::Store->Modified());
}

} // namespace
