#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/WorkingFiles.h"

namespace omok {
namespace {

namespace fs = std::filesystem;

// A fresh folder, removed afterwards.
class WorkingFilesTest : public ::testing::Test {
 protected:
  WorkingFilesTest() {
    folder = fs::temp_directory_path() /
             ("omok-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~WorkingFilesTest() override {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder, ec);
  }
  void put(const std::string& name, const std::string& content) {
    std::ofstream(folder / name, std::ios::binary) << content;
  }
  std::string contentOf(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Every name in the folder: no temporary file may be left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path folder;
};

// Pictures and music are named in any letter case; the folder's own name need not be UTF-8.
TEST_F(WorkingFilesTest, FindsAFileByItsNameInAnyLetterCase) {
  const fs::path odd = folder / std::string("\xff\xfe folder");
  fs::create_directories(odd);
  std::ofstream(odd / "Music1.MID", std::ios::binary) << "x";
  fs::create_directory(odd / "x.ico");
  EXPECT_EQ(findFileNoCase(odd, "music1.mid"), odd / "Music1.MID");
  EXPECT_EQ(findFileNoCase(odd, "MUSIC1.mid"), odd / "Music1.MID");
  EXPECT_EQ(findFileNoCase(odd, "Music1.MID"), odd / "Music1.MID");
  EXPECT_TRUE(findFileNoCase(odd, "moon.mid").empty());
  EXPECT_TRUE(findFileNoCase(odd, "X.ICO").empty()) << "a folder is no file";
  EXPECT_TRUE(findFileNoCase(folder / "missing", "music1.mid").empty());
}

TEST_F(WorkingFilesTest, ReadsTheWholeFileByteForByte) {
  const std::string bytes(
      "65157542742\0\r\n\xff"
      "4124\r\n",
      20);
  put("omoksave.dat", bytes);
  EXPECT_EQ(readWholeFile(folder, "omoksave.dat"), bytes);
  put("empty.dat", "");
  EXPECT_EQ(readWholeFile(folder, "empty.dat"), "");
}

TEST_F(WorkingFilesTest, AMissingFileOrAFolderReadsAsNothing) {
  EXPECT_EQ(readWholeFile(folder, "omoksave.dat"), std::nullopt);
  fs::create_directory(folder / "omoksave.dat");
  EXPECT_EQ(readWholeFile(folder, "omoksave.dat"), std::nullopt);
  EXPECT_EQ(readWholeFile(folder / "missing", "omoksave.dat"), std::nullopt);
}

TEST_F(WorkingFilesTest, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
  put("omoksave.dat", "a much longer old content that must not survive in any part\r\n");
  ASSERT_TRUE(replaceFile(folder, "omoksave.dat", "6515754274224124\r\n"));
  EXPECT_EQ(contentOf("omoksave.dat"), "6515754274224124\r\n");
  ASSERT_TRUE(replaceFile(folder, "new.dat", "x"));
  EXPECT_EQ(contentOf("new.dat"), "x");
  EXPECT_EQ(names(), (std::vector<std::string>{"new.dat", "omoksave.dat"}));
}

TEST_F(WorkingFilesTest, AFolderThatCannotBeWrittenRefusesAndKeepsTheOldFile) {
  put("omoksave.dat", "6515754274234124\r\n");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  bool checked = false;
  // The superuser writes anywhere: for it the permissions do not make the folder read-only.
  if (std::ofstream(folder / "probe")) {
    fs::remove(folder / "probe");
  } else {
    EXPECT_FALSE(replaceFile(folder, "omoksave.dat", "6515754274244124\r\n"));
    EXPECT_EQ(contentOf("omoksave.dat"), "6515754274234124\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"omoksave.dat"});
    checked = true;
  }
  // Nobody, the superuser included, creates files at the top of the kernel's object tree.
  std::error_code ec;
  if (fs::is_directory("/sys", ec)) {
    EXPECT_FALSE(replaceFile("/sys", "omoksave.dat", "x"));
    EXPECT_FALSE(fs::exists("/sys/omoksave.dat", ec));
    checked = true;
  }
  if (!checked) GTEST_SKIP() << "no folder here refuses this user";
}

TEST_F(WorkingFilesTest, APathThatIsNoFolderOrAFolderInTheFilesPlaceRefuses) {
  put("plain", "not a folder");
  EXPECT_FALSE(replaceFile(folder / "plain", "omoksave.dat", "x"));
  EXPECT_FALSE(replaceFile(folder / "missing", "omoksave.dat", "x"));
  fs::create_directory(folder / "omoksave.dat");
  EXPECT_FALSE(replaceFile(folder, "omoksave.dat", "x"));
  EXPECT_TRUE(fs::is_directory(folder / "omoksave.dat"));
  EXPECT_EQ(names(), (std::vector<std::string>{"omoksave.dat", "plain"}));
}

}  // namespace
}  // namespace omok
