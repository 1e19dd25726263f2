// Every text of the shipped data file that stands in a place of fixed width
// fits there at the default font. The need is the control's own size hint
// with its real font and style (indicator, icon and margins included), the
// room is the part of the control its parents leave visible.
#include "DialogFixture.h"
#include "dialogs/AboutBox.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/OptionsDialog.h"
#include "text/Strings.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <map>

using namespace dialogtest;

namespace {

// A dialog in the state that shows an entry.
enum class Scene {
  Options,
  About,
  AboutAlternateLinks,
  Help,
  HelpAlternateLinks,
  HelpPrimaryLinks,
  Question,
  Message
};

struct Place {
  const char* entry;
  Scene scene;
  const char* control;
  int item = 0; // the item shown, of a list split at `separator`; 0: the whole text
  const char* separator = ",";
};

const Place Places[] = {
    {"SPEEDGRPN", Scene::Options, "SpeedGroup"},
    {"STEPTTL", Scene::Options, "StepL"},
    {"DELAYTTL", Scene::Options, "DelayL"},
    {"RSTLSTGRPN", Scene::Options, "RestLast"},
    {"WINPOSGRPN", Scene::Options, "WinPos"},
    {"WINPOSITMS", Scene::Options, "WinPos_0", 1},
    {"WINPOSITMS", Scene::Options, "WinPos_1", 2},
    {"WINPOSITMS", Scene::Options, "WinPos_2", 3},
    {"OKTTL", Scene::Options, "BitBtn1"},
    {"CANCELTTL", Scene::Options, "BitBtn2"},
    {"HELPTTL", Scene::Options, "BitBtn3"},

    {"PRODUCT", Scene::About, "Product"},
    {"VERNUM", Scene::About, "Version"},
    {"VERSIONID", Scene::About, "Version"},
    {"VERDATE", Scene::About, "VersionDate"},
    {"AUTHORID", Scene::About, "AuthorL"},
    {"HOMEID", Scene::About, "HomeL"},
    {"EMAILID", Scene::About, "EmailL"},
    {"AUTHOR", Scene::About, "Author"},
    {"HOMEPAGE", Scene::About, "Home"},
    {"EMAIL", Scene::About, "EMail"},
    {"OKTTL", Scene::About, "BitBtn1"},
    // The box keeps its width when the other addresses come in.
    {"AHOMEPAGE", Scene::AboutAlternateLinks, "Home"},
    {"AEMAIL", Scene::AboutAlternateLinks, "EMail"},

    {"WEBID", Scene::Help, "HomeL"},
    {"EMAILID", Scene::Help, "MailL"},
    {"WEBPAGE", Scene::Help, "HomeP"},
    {"EMAIL", Scene::Help, "MailP"},
    {"OKTTL", Scene::Help, "BitBtn1"},
    {"OPENTTL", Scene::Help, "BitBtn2"},
    {"AHOMEPAGE", Scene::HelpAlternateLinks, "HomeP"},
    {"AEMAIL", Scene::HelpAlternateLinks, "MailP"},
    {"HOMEPAGE", Scene::HelpPrimaryLinks, "HomeP"},

    {"NEWGAMETXT", Scene::Question, "MP", 1, "~"},
    {"NEWGAMETXT", Scene::Question, "MB", 2, "~"},
    {"YESTTL", Scene::Question, "BitBtn1"},
    {"NOTTL", Scene::Question, "BitBtn2"},
    {"OKTTL", Scene::Message, "BitBtn1"},
    {"CANCELTTL", Scene::Message, "BitBtn2"},
};

QString Shown(const QWidget* control) {
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  return {};
}

int Need(const QWidget* control) {
  // A text panel needs its text and margins; the dialogs size theirs the same way.
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    const QMargins margins = label->contentsMargins();
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + margins.left() +
           margins.right() + 2 * label->margin() + std::max(0, label->indent());
  }
  // A group box's minimum is that of its title; its items stand on their own.
  if (auto* group = qobject_cast<const QGroupBox*>(control))
    return group->minimumSizeHint().width();
  // Buttons and check boxes: the text beside the glyph or indicator.
  return control->sizeHint().width();
}

// The width of the control that no parent cuts off.
int Room(const QWidget* control) {
  const QWidget* window = control->window();
  QRect visible(control->mapTo(window, QPoint(0, 0)), control->size());
  for (const QWidget* parent = control->parentWidget(); parent != window;
       parent = parent->parentWidget())
    visible &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
  return (visible & window->rect()).width();
}

class ShippedTextsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenShippedStore();
    // The help window at its plain size, the narrowest it gets.
    SetScreenSizeOverride(QSize(640, 480));
    mainWindow_.move(100, 100);
  }

  // Runs the dialog of `scene` and hands it to `check` in that state.
  void Run(Scene scene, const std::function<void(QDialog*)>& check) {
    const int switchClicks =
        scene == Scene::HelpPrimaryLinks                                            ? 2
        : scene == Scene::AboutAlternateLinks || scene == Scene::HelpAlternateLinks ? 1
                                                                                    : 0;
    WhenShown([&check, switchClicks](QDialog* dialog) {
      for (int i = 0; i < switchClicks; ++i)
        Click(dialog, "URLSW");
      check(dialog);
      dialog->close();
    });
    switch (scene) {
    case Scene::Options: ShowOptions({0, 0}, 1, 1, mainWindow_.pos()); break;
    case Scene::About:
    case Scene::AboutAlternateLinks: ShowAbout({0, 0}); break;
    case Scene::Help:
    case Scene::HelpAlternateLinks:
    case Scene::HelpPrimaryLinks: ShowHelp(); break;
    case Scene::Question: ShowMsgDlg({0, 0}, 1, Gyre::NEWGAMETXT); break;
    case Scene::Message: ShowMsgDlg({0, 0}, 0, Gyre::SUCCESSTXT); break;
    }
  }

private:
  QWidget mainWindow_;
};

TEST_F(ShippedTextsTest, EveryTextFitsItsFixedPlace) {
  std::multimap<Scene, const Place*> byScene;
  for (const Place& place : Places)
    byScene.emplace(place.scene, &place);
  for (auto scene = byScene.begin(); scene != byScene.end();
       scene = byScene.upper_bound(scene->first)) {
    const auto [first, last] = byScene.equal_range(scene->first);
    Run(scene->first, [first, last](QDialog* dialog) {
      for (auto it = first; it != last; ++it) {
        const Place& place = *it->second;
        const QWidget* control = Child<QWidget>(dialog, place.control);
        if (!control) continue;
        const std::string text = Gyre::Store->ReadString(place.entry);
        const QString value = QString::fromStdString(
            place.item ? ExtractWord(place.item, text, place.separator) : text);
        SCOPED_TRACE(testing::Message() << place.entry << " in " << place.control << " of "
                                        << dialog->objectName().toStdString());
        // The row names the place that really shows the entry.
        EXPECT_FALSE(value.isEmpty());
        EXPECT_TRUE(Shown(control).contains(value)) << Shown(control).toStdString();
        EXPECT_LE(Need(control), Room(control))
            << "\"" << Shown(control).toStdString() << "\" needs " << Need(control)
            << " px, its place is " << Room(control) << " px";
      }
    });
  }
}

TEST_F(ShippedTextsTest, TheAbandonQuestionSuitsANewGameAndClosingAlike) {
  // The same question comes before another game starts and before the
  // window closes, so it speaks only of the game in progress.
  const std::string question = Gyre::NEWGAMETXT;
  EXPECT_EQ(WordCount(question, "~"), 2) << question;
  const QString lower = QString::fromStdString(question).toLower();
  for (const char* word : {"new", "start", "another", "next"})
    EXPECT_FALSE(lower.contains(QString::fromLatin1(word))) << question << " speaks of " << word;
}

} // namespace
