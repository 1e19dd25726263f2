// The data file failing under the running game: made read-only, deleted,
// or replaced before the start by something that is no data file.
#include "ui/game/GameFixture.h"
#include "ui/game/GameProcess.h"

#include "store/Catalogue.h"

#include <QSlider>

#include <functional>
#include <random>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class FileFaults : public GameFixture {
protected:
  std::string Path() const { return dir_.File("Gyre.dat"); }

  // Opens the options dialog, moves the step slider to `step` and accepts.
  void AcceptOptionsWithStep(int step) {
    QTimer::singleShot(0, [step] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QSlider*>(QStringLiteral("StepMove"))->setValue(step);
      QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn1")),
                        Qt::LeftButton);
    });
    window_->OptionsItemClick();
  }

  void MakeReadOnly(bool readOnly) {
    fs::permissions(Path(), fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
  }
};

} // namespace

// Every writer meets the read-only file: the error is reported and the
// game goes on with the change kept in memory, and the save once the file
// is writable again writes it.
TEST_F(FileFaults, ReadOnlyFileReportsAndALaterSaveSucceeds) {
  TPuz1& w = Start({"TURNHINTCOUNT=1", "HINTENABLED=1", "DELTAMOVE=17"});
  const std::string before = testdata::ReadBytes(Path());
  MakeReadOnly(true);

  // The options dialog's OK.
  AcceptOptionsWithStep(9);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains(QStringLiteral("read-only"))) << errors_[0].toStdString();
  EXPECT_TRUE(Gyre::Store->Modified());
  EXPECT_EQ(Gyre::DELTAMOVE, 9); // the game uses the accepted value

  // The one-time hint switches itself off and saves; that the switch cannot
  // be stored is told once, in words, after the hint.
  w.NewGameItemClick();
  Click(w.BoardPanel->findChildren<TCustBtn*>().front(), Qt::RightButton);
  AnswerNextDialog("BitBtn1");
  AnswerNextDialog("BitBtn1");
  QTest::qWait(TPuz1::ValidDelayMs * 2 + 300);
  ASSERT_EQ(dialogTitles_.size(), 2u);
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(Gyre::Store->Modified());
  EXPECT_EQ(testdata::ReadBytes(Path()), before);

  // Play goes on.
  Click(w.BoardPanel->findChildren<TCustBtn*>().front(), Qt::LeftButton);
  EXPECT_EQ(w.MoveCount(), 2);

  // Writable again: closing saves everything that waited.
  MakeReadOnly(false);
  AnswerNextDialog("BitBtn1");
  EXPECT_TRUE(w.close());
  window_.reset();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(Entry("DELTAMOVE"), "9");
  EXPECT_EQ(Entry("HINTENABLED"), "0");
}

// Deleted while the game runs: saving writes nothing and reports nothing,
// and the file is not made again, by the options dialog or on closing.
TEST_F(FileFaults, DeletedWhileRunningIsNotRecreated) {
  TPuz1& w = Start({"WINPOS=2", "LASTGAME=1"});
  fs::remove(Path());
  AcceptOptionsWithStep(3);
  EXPECT_EQ(Gyre::DELTAMOVE, 3);
  EXPECT_FALSE(Gyre::Store->Modified());
  w.NewBoard(6, 2, false, true);
  window_.reset();
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(fs::is_empty(dir_.Path())) << "something was written in the folder";
}

// Something else in the data file's place before the start: the program
// ends at once with its one line, and leaves the thing alone.
TEST_F(FileFaults, NoDataFileInItsPlaceEndsTheProgram) {
  std::mt19937 random(11);
  std::string binary(100000, '\0');
  for (char& c : binary)
    c = static_cast<char>(random());

  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"random binary bytes", [&] { testdata::WriteBytes(Path(), binary); }},
      {"an 8 GB sparse file",
       [&] {
         testdata::WriteBytes(Path(), "");
         fs::resize_file(Path(), std::uintmax_t{8} << 30);
       }},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove(Path(), ignored);
    c.make();
    const auto type = fs::symlink_status(Path()).type();
    const auto size = fs::is_regular_file(Path()) ? fs::file_size(Path()) : 0;

    const ProgramRun run = RunGameIn(dir_.Path());
    if (!run.ended) {
      ADD_FAILURE() << "the program did not end";
      continue;
    }
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.errors.count(QStringLiteral("gyrandel:")), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Gyre.dat"))) << run.errors.toStdString();

    EXPECT_EQ(fs::symlink_status(Path()).type(), type);
    if (fs::is_regular_file(Path())) {
      EXPECT_EQ(fs::file_size(Path()), size);
      if (size == binary.size()) {
        EXPECT_EQ(testdata::ReadBytes(Path()), binary);
      }
    }
    EXPECT_FALSE(fs::exists(Path() + ".new"));
  }
}
