/*
 * Runs the folder search against a real scratch tree and checks whether a program folder counts as
 * installed, and where assets and player data then lie. The fixture builds the tree in its
 * constructor and removes it in its destructor; layout() and from() turn names inside the tree
 * into the two inputs of findFolders. Two further tests need no tree: they check how the player's
 * data folder and home are chosen.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "ui/shell/Folders.h"

namespace omok {
namespace {

namespace fs = std::filesystem;

// A scratch tree: a configured install under usr/ (its program in bin, or in games as the
// Debian package has it), a staged copy of it under stage/usr/, a build folder, and a bin
// folder with no data beside it. The tree's own name is given: it may be
// bytes that are no UTF-8.
class FoldersTest : public testing::Test {
 protected:
  explicit FoldersTest(const std::string& name = "tree") {
    // Process id and test name keep the trees of parallel runs apart.
    root = fs::temp_directory_path() /
           ("omok-folders-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name()) /
           name;
    for (const char* d : {"usr/bin", "usr/games", "usr/share/omok", "stage/usr/bin", "stage/usr/games",
                          "stage/usr/share/omok", "build", "lonely/bin", "work"})
      fs::create_directories(root / d);
  }
  ~FoldersTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor. The
    // parent goes too, as it was made for this test alone.
    std::error_code ec;
    fs::remove_all(root.parent_path(), ec);
  }
  fs::path at(const char* relative) const { return root / relative; }
  InstallLayout layout() const { return {.binDir = at("usr/bin"), .dataDir = at("usr/share/omok")}; }
  StartPlace from(const char* programDir) const {
    return {
        .programDir = at(programDir), .workingDir = at("work"), .xdgDataHome = at("xdg"), .home = at("home")};
  }
  void expectInstalledWhereItIs() const {
    struct Case {
      const char* programDir;
      const char* assets;  // nullptr: not installed, everything in the working folder
    };
    // stage/usr/bin is the configured layout moved under another root, so its data is expected at
    // stage/usr/share/omok. build and lonely/bin exist without data beside them, and missing/bin
    // does not exist at all.
    for (Case c : {Case{"usr/bin", "usr/share/omok"}, Case{"usr/bin/", "usr/share/omok"},
                   Case{"stage/usr/bin", "stage/usr/share/omok"}, Case{"build", nullptr},
                   Case{"lonely/bin", nullptr}, Case{"missing/bin", nullptr}}) {
      const GameFolders f = findFolders(layout(), from(c.programDir));
      SCOPED_TRACE(c.programDir);
      EXPECT_EQ(f.installed, c.assets != nullptr);
      if (c.assets != nullptr) {
        // canonical makes different spellings of one folder compare equal, but throws when either
        // path does not exist.
        EXPECT_EQ(fs::canonical(f.assets), fs::canonical(at(c.assets)));
        EXPECT_EQ(f.data, at("xdg/omok"));
      } else {
        EXPECT_EQ(f.assets, at("work"));
        EXPECT_EQ(f.data, at("work"));
      }
    }
  }

  fs::path root;
};

TEST_F(FoldersTest, AnInstalledCopyReadsItsDataFolderAndKeepsTheCounterWithThePlayer) {
  expectInstalledWhereItIs();
}

class NotUtf8FoldersTest : public FoldersTest {
 protected:
  // The bytes FF and FE occur in no valid UTF-8, so a path converted through it would not come
  // back the same.
  NotUtf8FoldersTest() : FoldersTest("\xff\xfe stage") {}
};

TEST_F(NotUtf8FoldersTest, AnInstallWhoseFolderNameIsNotUtf8IsStillOne) {
  expectInstalledWhereItIs();
}

TEST_F(FoldersTest, AGamesFolderBesideShareIsAnInstallWhenConfiguredSo) {
  const InstallLayout games{.binDir = at("usr/games"), .dataDir = at("usr/share/omok")};
  struct Case {
    const char* programDir;
    const char* assets;  // nullptr: not installed
  };
  // Here usr/bin is refused although share/omok lies beside it: data in the right place is not
  // enough when the configured program folder is games.
  for (Case c : {Case{"usr/games", "usr/share/omok"}, Case{"stage/usr/games", "stage/usr/share/omok"},
                 Case{"usr/bin", nullptr}, Case{"stage/usr/bin", nullptr}}) {
    const GameFolders f = findFolders(games, from(c.programDir));
    SCOPED_TRACE(c.programDir);
    EXPECT_EQ(f.installed, c.assets != nullptr);
    if (c.assets != nullptr) {
      EXPECT_EQ(fs::canonical(f.assets), fs::canonical(at(c.assets)));
    }
  }
}

TEST_F(FoldersTest, TheConfiguredBinFolderWithoutItsDataFolderIsNoInstall) {
  fs::remove_all(at("usr/share/omok"));
  EXPECT_FALSE(findFolders(layout(), from("usr/bin")).installed);
}

TEST_F(FoldersTest, ABinFolderReachedThroughALinkIsTheSameFolder) {
  fs::create_directory_symlink(at("usr/bin"), at("linked"));
  const GameFolders f = findFolders(layout(), from("linked"));
  EXPECT_TRUE(f.installed);
  EXPECT_EQ(f.assets, at("usr/share/omok"));
}

TEST(PlayerDataFolder, FollowsXdgDataHomeWhenItIsAnAbsolutePathElseTheHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A relative XDG value counts as an empty one. With the home empty too, the third argument comes
  // back as it is, without omok added.
  for (Case c : {Case{"/x/data", "/home/p", "/x/data/omok"}, Case{"/x/data/", "/home/p", "/x/data/omok"},
                 Case{"", "/home/p", "/home/p/.local/share/omok"},
                 Case{"relative/data", "/home/p", "/home/p/.local/share/omok"}, Case{"", "", "fallback"}}) {
    EXPECT_EQ(playerDataFolder(c.xdg, c.home, "fallback"), fs::path(c.expected)) << c.xdg << " " << c.home;
  }
}

// With HOME unset the account's home stands in, never the root of the file system.
TEST(HomeFolder, IsHomeWhenSetElseTheAccountsHome) {
  EXPECT_EQ(homeFolder("/home/p"), fs::path("/home/p"));
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(homeFolder(""), fs::path(account->pw_dir));
  EXPECT_NE(homeFolder(""), fs::path());
}

}  // namespace
}  // namespace omok
