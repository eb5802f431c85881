#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtEndian>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UiSupport.h"
#include "host/Query.h"
#include "ui/windows/PictureFile.h"
#include "ui/windows/Pictures.h"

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

// A picture painted only into a surface is not kept decoded once the surface holds it: the next
// surface decodes it again. One a control shows stays, and so does a placeholder's single warning.
TEST_F(PictureCacheTest, LentPicturesGoOnceTheSurfaceHoldsThem) {
  writeIcon(path("lent.ico"), {{32, QColor(255, 0, 0)}});
  writeIcon(path("shown.ico"), {{32, QColor(255, 0, 0)}});
  PictureCache cache(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_EQ(cache.lend("lent.ico").toImage().pixelColor(5, 5), QColor(255, 0, 0));
  const qint64 shown = cache.get("shown.ico").cacheKey();
  EXPECT_EQ(cache.lend("shown.ico").cacheKey(), shown);
  EXPECT_TRUE(cache.isPlaceholder("gone.ico"));
  cache.lend("gone.ico");
  writeIcon(path("lent.ico"), {{32, QColor(0, 255, 0)}});
  writeIcon(path("shown.ico"), {{32, QColor(0, 255, 0)}});
  cache.dropLent();
  EXPECT_EQ(cache.lend("lent.ico").toImage().pixelColor(5, 5), QColor(0, 255, 0)) << "decoded again";
  EXPECT_EQ(cache.lend("shown.ico").cacheKey(), shown) << "kept for its control";
  EXPECT_EQ(cache.get("shown.ico").toImage().pixelColor(5, 5), QColor(255, 0, 0));
  cache.lend("gone.ico");
  cache.dropLent();
  cache.lend("gone.ico");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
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

// A BMP header alone (54 bytes) declaring its size, with no pixels after it.
QByteArray bmpHeader(int width, int height) {
  QByteArray b(54, '\0');
  auto put32 = [&](int at, qint32 v) { qToLittleEndian(v, b.data() + at); };
  b[0] = 'B', b[1] = 'M';
  put32(2, 54), put32(10, 54), put32(14, 40), put32(18, width), put32(22, height);
  qToLittleEndian<quint16>(1, b.data() + 26);
  qToLittleEndian<quint16>(24, b.data() + 28);
  return b;
}

quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= static_cast<quint8>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& body) {
  QByteArray out(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), out.data());
  const QByteArray typed = QByteArray(type) + body;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(crc32(typed), crc.data());
  return out + typed + crc;
}

// 100 bytes of PNG: its signature, a header declaring its size, and image data that is junk.
QByteArray pngHeader(int width, int height) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(width), header.data());
  qToBigEndian<quint32>(static_cast<quint32>(height), header.data() + 4);
  header[8] = 8, header[9] = 6;  // 8-bit RGBA
  QByteArray out = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
  return out + pngChunk("IDAT", QByteArray(100 - 12 - out.size(), 'x'));
}

TEST_F(PictureCacheTest, APictureDeclaringAHugeSizeIsRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  for (const Case& c : {Case{"huge.bmp", bmpHeader(16000, 16000)}, Case{"huge.png", pngHeader(20000, 20000)},
                        Case{"wide.png", pngHeader(2049, 4)}, Case{"tall.bmp", bmpHeader(4, 3000)}}) {
    SCOPED_TRACE(c.name);
    writeFile(path(c.name), c.bytes);
    PictureCache cache(dir.path());
    testing::internal::CaptureStderr();
    const QPixmap& shown = cache.get(c.name);
    const QSize inBox = cache.get(c.name, QSize(40, 30)).size();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache.isPlaceholder(c.name));
    EXPECT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(inBox, QSize(40, 30));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("too large"), std::string::npos) << err;
  }
}

// A 24-bit bitmap of `side` by `side` grey pixels, its header declaring every byte.
QByteArray bmp(int side) {
  const int stride = (side * 3 + 3) / 4 * 4;
  QByteArray b = bmpHeader(side, side) + QByteArray(stride * side, '\x80');
  qToLittleEndian<qint32>(static_cast<qint32>(b.size()), b.data() + 2);
  return b;
}

QByteArray iconBytes(const std::vector<std::pair<int, QColor>>& images, const QString& scratch) {
  writeIcon(scratch, images);
  QFile f(scratch);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// An icon whose one 32 by 32 entry holds a PNG declaring 30000 by 30000.
QByteArray iconOfAHugePng() {
  const QByteArray png = pngHeader(30000, 30000);
  QByteArray out(6 + 16, '\0');
  qToLittleEndian<quint16>(1, out.data() + 2), qToLittleEndian<quint16>(1, out.data() + 4);
  out[6] = 32, out[7] = 32;
  qToLittleEndian<quint16>(1, out.data() + 10), qToLittleEndian<quint16>(32, out.data() + 12);
  qToLittleEndian<quint32>(static_cast<quint32>(png.size()), out.data() + 14);
  qToLittleEndian<quint32>(22, out.data() + 18);
  return out + png;
}

// Files cut short draw as stripes, files that are no regular file never end or block, a picture
// inside an icon may be huge: each a placeholder and one line of ours, none of Qt's.
TEST_F(PictureCacheTest, CutStrangeOrHugeFilesShowAPlaceholderWithOneLineOfOurs) {
  const QByteArray whole = bmp(20), icon = iconBytes({{16, Qt::red}, {32, Qt::blue}}, path("scratch.ico"));
  struct Case {
    const char* name;
    QByteArray bytes;  // empty: made below
    const char* reported;
  };
  const Case cases[] = {
      {"cut.bmp", whole.left(whole.size() - 30), "shorter than its header declares"},
      {"cutsize.bmp", whole.left(60), "shorter than its header declares"},
      {"cut.ico", icon.left(icon.size() - 100), "shorter than its header declares"},
      {"hugepng.ico", iconOfAHugePng(), "too large"},
      {"fifo.ico", {}, "not found"},
      {"zero.bmp", {}, "not found"},
  };
  const std::string base = QFile::encodeName(dir.path()).toStdString();
  ASSERT_EQ(::mkfifo((base + "/fifo.ico").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", (base + "/zero.bmp").c_str()), 0);
  ::alarm(30);  // a read that blocks ends the test instead of hanging it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.isEmpty()) writeFile(path(c.name), c.bytes);
    PictureCache cache(dir.path());
    testing::internal::CaptureStderr();
    cache.get(c.name);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache.isPlaceholder(c.name));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.reported), std::string::npos) << err;
  }
  ::alarm(0);
  // The whole files read.
  writeFile(path("whole.bmp"), whole);
  PictureCache cache(dir.path());
  EXPECT_FALSE(cache.isPlaceholder("whole.bmp"));
  EXPECT_FALSE(cache.isPlaceholder("scratch.ico"));
}

// Every picture the build draws declares what it holds.
TEST(PictureFile, NoPictureOfTheGameIsTakenForCut) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(OMOK_TEST_ASSETS)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".ico" && ext != ".bmp" && ext != ".cur") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(shorterThanDeclared(bytes)) << entry.path();
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

TEST_F(PictureCacheTest, APlaceholderTakesTheSizeItIsShownAtNotTheFiles) {
  // Declares 300 by 200 but holds no pixels: broken, yet its size reads.
  writeFile(path("broken.bmp"), bmpHeader(300, 200));
  PictureCache cache(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_EQ(cache.get("broken.bmp").size(), QSize(32, 32));
  EXPECT_EQ(cache.get("broken.bmp", QSize(64, 48)).size(), QSize(64, 48));
  EXPECT_EQ(cache.get("gone.ico", QSize(13, 7)).size(), QSize(13, 7));
  testing::internal::GetCapturedStderr();
  // A picture that reads keeps its own size wherever it is shown.
  writeIcon(path("ok.ico"), {{32, QColor(0, 0, 255)}});
  EXPECT_EQ(cache.get("ok.ico", QSize(64, 48)).size(), QSize(32, 32));
}

TEST_F(PictureCacheTest, AFolderWhoseNameIsNotUtf8StillGivesItsPictures) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(QFile::encodeName(dir.path()).toStdString()) / "pic\xff\xfe";
  fs::create_directory(folder);
  writeIcon(dir.filePath("x.ico"), {{32, QColor(0, 255, 0)}});
  fs::copy_file(QFile::encodeName(dir.filePath("x.ico")).toStdString(), folder / "X.ICO");
  {
    PictureCache cache(folder);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.isPlaceholder("x.ico"));
    EXPECT_EQ(cache.get("x.ico").toImage().pixelColor(5, 5), QColor(0, 255, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  // The game's own folder is the current one, whatever its name.
  const fs::path home = fs::current_path();
  fs::current_path(folder);
  {
    QtHost host;
    EXPECT_FALSE(host.pictures().isPlaceholder("x.ico"));
  }
  fs::current_path(home);
}

TEST_F(PictureCacheTest, TheScreensOwnPicturesComeBuiltInWhateverTheFolderHolds) {
  // The folder holds damaged copies of them, and a picture the game loads by name.
  for (const char* name : {"side_panel.bmp", "narrator.bmp", "side_help.ico", "SIDE_END.ICO"})
    writeFile(path(name), "damaged");
  writeIcon(path("x.ico"), {{32, QColor(255, 0, 0)}});
  PictureCache cache(dir.path());
  testing::internal::CaptureStderr();
  for (const char* name : {"side_panel.bmp", "narrator.bmp", "side_gallery.ico", "side_minigame.ico",
                           "side_help.ico", "side_special.ico", "side_end.ico", "Side_Panel.BMP"}) {
    EXPECT_FALSE(cache.isPlaceholder(name)) << name;
    EXPECT_GT(cache.get(name).width(), 0) << name;
  }
  EXPECT_EQ(cache.get("side_help.ico").size(), QSize(32, 32));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Pictures loaded by name still come from the folder.
  EXPECT_EQ(cache.get("x.ico").toImage().pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_FALSE(cache.isPlaceholder("x.ico"));
}

}  // namespace
}  // namespace omok
