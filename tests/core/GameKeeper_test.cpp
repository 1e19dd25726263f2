// The game in progress kept in the player's folder: each running copy has
// a slot of its own, and a game is brought back only from a slot that no
// running copy holds, however its copy ended.
#include "store/GameKeeper.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class GameKeeper : public testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("gyre-keeper-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Folder() const { return folder_.string(); }

  fs::path folder_;
};

TEST_F(GameKeeper, TwoRunningCopiesKeepTheirOwnGamesAndTakeNoneOfTheOthers) {
  std::optional<TGameKeeper> first(std::in_place, Folder());
  TGameKeeper second(Folder());
  EXPECT_FALSE(first->Claim(true));
  EXPECT_EQ(first->Keep("first game"), "");
  EXPECT_FALSE(second.Claim(true)) << "the first copy's game is not cut short";
  EXPECT_EQ(second.Keep("second game"), "");
  EXPECT_NE(first->GameFile(), second.GameFile());

  // The first copy ends without forgetting its game (a logout): the next
  // start brings it back; one more start finds nothing to bring back.
  const std::string firstFile = first->GameFile();
  first.reset();
  TGameKeeper third(Folder());
  EXPECT_EQ(third.Claim(true), "first game");
  EXPECT_EQ(third.GameFile(), firstFile);
  TGameKeeper fourth(Folder());
  EXPECT_FALSE(fourth.Claim(true));

  // A game forgotten (won, abandoned) does not come back.
  second.Forget();
  EXPECT_FALSE(fs::exists(second.GameFile()));
}

TEST_F(GameKeeper, AGameAskedForLeavesTheGamesCutShortWaiting) {
  {
    TGameKeeper ended(Folder());
    ended.Claim(true);
    ended.Keep("waiting");
  }
  TGameKeeper withFile(Folder());
  EXPECT_FALSE(withFile.Claim(false));
  withFile.Keep("opened from a file");
  TGameKeeper later(Folder());
  EXPECT_EQ(later.Claim(true), "waiting");
}

TEST_F(GameKeeper, TheLatestGameCutShortComesBackFirst) {
  {
    TGameKeeper a(Folder()), b(Folder());
    a.Claim(true);
    b.Claim(true);
    a.Keep("older");
    b.Keep("newer");
    fs::last_write_time(a.GameFile(), fs::last_write_time(b.GameFile()) - std::chrono::hours(1));
  }
  TGameKeeper first(Folder()), second(Folder());
  EXPECT_EQ(first.Claim(true), "newer");
  EXPECT_EQ(second.Claim(true), "older");
}

TEST_F(GameKeeper, AGameOfAKilledCopyComesBack) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TGameKeeper keeper(Folder());
    keeper.Claim(true);
    keeper.Keep("killed");
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  TGameKeeper next(Folder());
  EXPECT_EQ(next.Claim(true), "killed");
}

TEST_F(GameKeeper, WithoutAFolderToWriteInNothingIsKeptAndNothingFails) {
  TGameKeeper keeper((folder_ / "missing").string());
  EXPECT_FALSE(keeper.Claim(true));
  EXPECT_FALSE(keeper.Claimed());
  EXPECT_EQ(keeper.Keep("game"), "");
  keeper.Forget();
}

} // namespace
