#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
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
    // A read that blocks on a FIFO ends the test run instead of hanging it.
    ::alarm(30);
  }
  ~WorkingFilesTest() override {
    ::alarm(0);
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

  fs::perms modeOf(const std::string& name) const { return fs::status(folder / name).permissions(); }

  fs::path folder;
};

std::optional<std::string> readAll(const fs::path& folder, const std::string& name) {
  return readFileStart(folder, name, std::size_t{1} << 20);
}

// The file's whole content replaced.
bool replace(const fs::path& folder, const std::string& name, const std::string& content) {
  return updateFile(folder, name, 64, [&](const std::optional<std::string>&) { return content; }) ==
         FileUpdate::Replaced;
}

// What a new file gets: 0666 less the process's mask.
fs::perms newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<fs::perms>(0666 & ~mask);
}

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
  EXPECT_EQ(readAll(folder, "omoksave.dat"), bytes);
  put("empty.dat", "");
  EXPECT_EQ(readAll(folder, "empty.dat"), "");
}

TEST_F(WorkingFilesTest, ReadsOnlyTheStartAndNeverOpensAFifoOrADevice) {
  put("big.dat", "0123456789");
  fs::resize_file(folder / "big.dat", std::uintmax_t{1} << 30);  // a sparse gigabyte
  EXPECT_EQ(readFileStart(folder, "big.dat", 10), "0123456789");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  EXPECT_EQ(readFileStart(folder, "fifo", 10), std::nullopt);
  fs::create_symlink("/dev/zero", folder / "zero");
  EXPECT_EQ(readAll(folder, "zero"), std::nullopt);
}

TEST_F(WorkingFilesTest, AMissingFileOrAFolderReadsAsNothing) {
  EXPECT_EQ(readAll(folder, "omoksave.dat"), std::nullopt);
  fs::create_directory(folder / "omoksave.dat");
  EXPECT_EQ(readAll(folder, "omoksave.dat"), std::nullopt);
  EXPECT_EQ(readAll(folder / "missing", "omoksave.dat"), std::nullopt);
}

TEST_F(WorkingFilesTest, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
  put("omoksave.dat", "a much longer old content that must not survive in any part\r\n");
  ASSERT_TRUE(replace(folder, "omoksave.dat", "6515754274224124\r\n"));
  EXPECT_EQ(contentOf("omoksave.dat"), "6515754274224124\r\n");
  ASSERT_TRUE(replace(folder, "new.dat", "x"));
  EXPECT_EQ(contentOf("new.dat"), "x");
  // The lock files stay: removing one could let two copies hold two different locks.
  EXPECT_EQ(names(),
            (std::vector<std::string>{".new.dat.lock", ".omoksave.dat.lock", "new.dat", "omoksave.dat"}));
}

TEST_F(WorkingFilesTest, AFolderThatCannotBeWrittenRefusesAndKeepsTheOldFile) {
  put("omoksave.dat", "6515754274234124\r\n");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  bool checked = false;
  // The superuser writes anywhere: for it the permissions do not make the folder read-only.
  if (std::ofstream(folder / "probe")) {
    fs::remove(folder / "probe");
  } else {
    EXPECT_FALSE(replace(folder, "omoksave.dat", "6515754274244124\r\n"));
    EXPECT_EQ(contentOf("omoksave.dat"), "6515754274234124\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"omoksave.dat"});
    checked = true;
  }
  // Nobody, the superuser included, creates files at the top of the kernel's object tree.
  std::error_code ec;
  if (fs::is_directory("/sys", ec)) {
    EXPECT_FALSE(replace("/sys", "omoksave.dat", "x"));
    EXPECT_FALSE(fs::exists("/sys/omoksave.dat", ec));
    checked = true;
  }
  if (!checked) GTEST_SKIP() << "no folder here refuses this user";
}

TEST_F(WorkingFilesTest, APathThatIsNoFolderOrAFolderInTheFilesPlaceRefuses) {
  put("plain", "not a folder");
  EXPECT_FALSE(replace(folder / "plain", "omoksave.dat", "x"));
  EXPECT_FALSE(replace(folder / "missing", "omoksave.dat", "x"));
  fs::create_directory(folder / "omoksave.dat");
  EXPECT_FALSE(replace(folder, "omoksave.dat", "x"));
  EXPECT_TRUE(fs::is_directory(folder / "omoksave.dat"));
  EXPECT_EQ(names(), (std::vector<std::string>{".omoksave.dat.lock", "omoksave.dat", "plain"}));
}

// The counter's kinds of file: what the change sees, whether the file is replaced, and what is
// left (content and permissions).
struct UpdateCase {
  const char* what;
  std::function<void(const fs::path&)> make;  // makes omoksave.dat, or nothing
  std::optional<std::string> seen;
  FileUpdate result;
  std::string content;  // afterwards; "" for a file that is not a regular one
  std::optional<fs::perms> mode;
};

void file(const fs::path& path, const std::string& content, fs::perms mode) {
  std::ofstream(path, std::ios::binary) << content;
  fs::permissions(path, mode);
}

TEST_F(WorkingFilesTest, UpdatesTheFileItMayReadAndWriteAndLeavesTheOthersAlone) {
  using P = fs::perms;
  const P rw = P::owner_read | P::owner_write;
  const UpdateCase cases[] = {
      {"missing", [](const fs::path&) {}, std::nullopt, FileUpdate::Replaced, "new", newFileMode()},
      {"a counter", [](const fs::path& p) { file(p, "old", rw); }, "old", FileUpdate::Replaced, "new", rw},
      {"only the start of a long file",
       [](const fs::path& p) { file(p, "0123456789abcdef" + std::string(100000, 'x'), rw); },
       "0123456789abcdef", FileUpdate::Replaced, "new", rw},
      {"only its first line", [](const fs::path& p) { file(p, "line one\r\nsecond line\r\n", rw); },
       "line one\r\n", FileUpdate::Replaced, "new", rw},
      {"only its first line, to a lone LF", [](const fs::path& p) { file(p, "one\ntwo", rw); }, "one\n",
       FileUpdate::Replaced, "new", rw},
      {"its permissions kept",
       [](const fs::path& p) { file(p, "old", P::owner_read | P::owner_write | P::group_read); }, "old",
       FileUpdate::Replaced, "new", P::owner_read | P::owner_write | P::group_read},
      {"made read-only",
       [](const fs::path& p) { file(p, "old", P::owner_read | P::group_read | P::others_read); }, "old",
       FileUpdate::LeftAlone, "old", P::owner_read | P::group_read | P::others_read},
      {"not readable", [](const fs::path& p) { file(p, "old", P::owner_write); }, std::nullopt,
       FileUpdate::LeftAlone, "old", P::owner_write},
      {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, std::nullopt, FileUpdate::LeftAlone,
       "", std::nullopt},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, std::nullopt,
       FileUpdate::LeftAlone, "", std::nullopt},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, std::nullopt, FileUpdate::LeftAlone,
       "", std::nullopt},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = folder / "omoksave.dat";
    std::error_code ec;
    fs::remove_all(path, ec);
    c.make(path);
    std::optional<std::string> seen = "not called";
    const FileUpdate result =
        updateFile(folder, "omoksave.dat", 16, [&](const std::optional<std::string>& start) {
          seen = start;
          return std::string("new");
        });
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(result, c.result);
    if (c.mode) {
      EXPECT_EQ(modeOf("omoksave.dat"), *c.mode);
    }
    if (fs::is_regular_file(fs::symlink_status(path))) {
      fs::permissions(path, P::owner_read, fs::perm_options::add);
      EXPECT_EQ(contentOf("omoksave.dat"), c.content);
    } else {
      EXPECT_EQ(c.content, "") << "the file is no longer a regular one";
    }
  }
}

TEST_F(WorkingFilesTest, RemovesOnlyTheLeftoversOfItsOwnTemporaryNames) {
  for (const char* name : {".omoksave.dat.123.tmp", ".omoksave.dat.4294967295.tmp", ".omoksave.dat.12x.tmp",
                           ".omoksave.dat..tmp", ".other.dat.5.tmp", "omoksave.dat.5.tmp"})
    put(name, "left");
  ASSERT_EQ(updateFile(folder, "omoksave.dat", 16, [](const auto&) { return std::string("x"); }),
            FileUpdate::Replaced);
  EXPECT_EQ(names(),
            (std::vector<std::string>{".omoksave.dat..tmp", ".omoksave.dat.12x.tmp", ".omoksave.dat.lock",
                                      ".other.dat.5.tmp", "omoksave.dat", "omoksave.dat.5.tmp"}));
}

// Copies of the game counting in one folder at once lose no count.
TEST_F(WorkingFilesTest, CopiesCountingAtOnceLoseNothing) {
  constexpr int kCopies = 4, kEach = 60;
  put("count", "0");
  std::vector<pid_t> copies;
  for (int i = 0; i < kCopies; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A copy that waited too long for the lock counts nothing, and says so: its exit status
      // is how many of its updates were left undone.
      int busy = 0;
      for (int k = 0; k < kEach; ++k)
        busy += updateFile(folder, "count", 32, [](const std::optional<std::string>& start) {
                  return std::to_string(std::stoi(start.value_or("0")) + 1);
                }) == FileUpdate::Busy;
      ::_exit(busy);
    }
    copies.push_back(pid);
  }
  int counted = 0;
  for (pid_t pid : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    counted += kEach - WEXITSTATUS(status);
  }
  // Every update that said it counted is in the file; on a quiet machine that is all of them.
  EXPECT_EQ(contentOf("count"), std::to_string(counted));
  EXPECT_GT(counted, 0);
}

}  // namespace
}  // namespace omok
