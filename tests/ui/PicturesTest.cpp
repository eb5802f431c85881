#include <gtest/gtest.h>

#include "UiSupport.h"
#include "host/Query.h"
#include "ui/Pictures.h"

namespace omok {
namespace {

using test::writeFile;
using test::writeIcon;

class PictureCacheTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(PictureCacheTest, FindsAFileWithoutRegardToCaseAndDecodesItOnce) {
  writeIcon(path("X.ICO"), {{32, QColor(255, 0, 0)}});
  PictureCache cache(dir.path());
  const QPixmap& first = cache.get("x.iCO");
  EXPECT_FALSE(cache.isPlaceholder("x.ico"));
  EXPECT_EQ(first.size(), QSize(32, 32));
  EXPECT_EQ(first.toImage().pixelColor(5, 5), QColor(255, 0, 0));
  // Every spelling is the same decoded picture, even after the file has gone.
  QFile::remove(path("X.ICO"));
  EXPECT_EQ(cache.get("X.ico").cacheKey(), first.cacheKey());
}

TEST_F(PictureCacheTest, TakesThe32By32ImageOfAMultiSizeIcon) {
  writeIcon(path("many.ico"), {{16, QColor(255, 0, 0)}, {32, QColor(0, 255, 0)}, {48, QColor(0, 0, 255)}});
  PictureCache cache(dir.path());
  const QImage img = cache.get("many.ico").toImage();
  EXPECT_EQ(img.size(), QSize(32, 32));
  EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 255, 0));
}

TEST_F(PictureCacheTest, MissingOrBrokenFilesShowAPlaceholderAndWarnOncePerName) {
  writeFile(path("bad.ico"), "this is no picture at all");
  struct Case {
    const char* asked;
    const char* reported;
  };
  for (const Case& c : {Case{"gone.ico", "not found"}, Case{"BAD.ico", "unreadable"}}) {
    SCOPED_TRACE(c.asked);
    PictureCache cache(dir.path());
    testing::internal::CaptureStderr();
    const QImage img = cache.get(c.asked).toImage();
    cache.get(c.asked);
    cache.get(toLowerAscii(c.asked));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache.isPlaceholder(c.asked));
    EXPECT_EQ(img.size(), QSize(32, 32));
    // The checker shows magenta and grey squares.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 0, 255));
    EXPECT_EQ(img.pixelColor(9, 1), QColor(128, 128, 128));
    std::size_t lines = 0;
    for (char ch : err) lines += ch == '\n';
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find(c.asked), std::string::npos) << err;
    EXPECT_NE(err.find(c.reported), std::string::npos) << err;
  }
}

TEST(FindFileNoCase, MatchesAnyLetterCase) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Music1.MID"), "x");
  EXPECT_EQ(findFileNoCase(dir.path(), "music1.mid"), dir.filePath("Music1.MID"));
  EXPECT_TRUE(findFileNoCase(dir.path(), "moon.mid").isEmpty());
}

}  // namespace
}  // namespace omok
