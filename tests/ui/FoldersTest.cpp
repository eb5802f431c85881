#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ui/shell/Folders.h"

namespace omok {
namespace {

// A scratch tree: a configured install under usr/, a staged copy of it under stage/usr/, a
// build folder, and a bin folder with no data beside it.
class FoldersTest : public testing::Test {
 protected:
  FoldersTest() {
    for (const char* d : {"usr/bin", "usr/share/omok", "stage/usr/bin", "stage/usr/share/omok", "build",
                          "lonely/bin", "work"})
      QDir(root.path()).mkpath(QString::fromUtf8(d));
  }
  QString at(const char* relative) const { return root.filePath(QString::fromUtf8(relative)); }
  InstallLayout layout() const { return {.binDir = at("usr/bin"), .dataDir = at("usr/share/omok")}; }
  StartPlace from(const char* programDir) const {
    return {
        .programDir = at(programDir), .workingDir = at("work"), .xdgDataHome = at("xdg"), .home = at("home")};
  }

  QTemporaryDir root;
};

TEST_F(FoldersTest, AnInstalledCopyReadsItsDataFolderAndKeepsTheCounterWithThePlayer) {
  struct Case {
    const char* programDir;
    const char* assets;  // nullptr: not installed, everything in the working folder
  };
  for (Case c : {Case{"usr/bin", "usr/share/omok"}, Case{"usr/bin/", "usr/share/omok"},
                 Case{"stage/usr/bin", "stage/usr/share/omok"}, Case{"build", nullptr},
                 Case{"lonely/bin", nullptr}, Case{"missing/bin", nullptr}}) {
    const GameFolders f = findFolders(layout(), from(c.programDir));
    SCOPED_TRACE(c.programDir);
    EXPECT_EQ(f.installed, c.assets != nullptr);
    if (c.assets != nullptr) {
      EXPECT_EQ(QDir(f.assets).canonicalPath(), QDir(at(c.assets)).canonicalPath());
      EXPECT_EQ(f.data, at("xdg/omok"));
    } else {
      EXPECT_EQ(f.assets, at("work"));
      EXPECT_EQ(f.data, at("work"));
    }
  }
}

TEST_F(FoldersTest, TheConfiguredBinFolderWithoutItsDataFolderIsNoInstall) {
  QDir(at("usr/share/omok")).removeRecursively();
  EXPECT_FALSE(findFolders(layout(), from("usr/bin")).installed);
}

TEST_F(FoldersTest, ABinFolderReachedThroughALinkIsTheSameFolder) {
  ASSERT_TRUE(QFile::link(at("usr/bin"), at("linked")));
  const GameFolders f = findFolders(layout(), from("linked"));
  EXPECT_TRUE(f.installed);
  EXPECT_EQ(f.assets, at("usr/share/omok"));
}

TEST(PlayerDataFolder, FollowsXdgDataHomeWhenItIsAnAbsolutePath) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  for (Case c : {Case{"/x/data", "/x/data/omok"}, Case{"/x/data/", "/x/data/omok"},
                 Case{"", "/home/p/.local/share/omok"}, Case{"relative/data", "/home/p/.local/share/omok"}}) {
    EXPECT_EQ(playerDataFolder(QString::fromUtf8(c.xdg), QStringLiteral("/home/p")),
              QString::fromUtf8(c.expected))
        << c.xdg;
  }
}

}  // namespace
}  // namespace omok
