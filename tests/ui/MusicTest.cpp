#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "UiSupport.h"
#include "ui/Music.h"

namespace omok {
namespace {

using test::writeFile;

// One note, then the end of the track.
QByteArray tinyMidi() {
  const char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  const char track[] = {'M', 'T', 'r', 'k',        0,  0,  0, 12,         0,    char(0x90),
                        60,  100, 96,  char(0x80), 60, 64, 0, char(0xff), 0x2f, 0};
  return QByteArray(header, sizeof header) + QByteArray(track, sizeof track);
}

int lines(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(Music, AMissingFileIsSilentAndSaysSoOnce) {
  QTemporaryDir dir;
  Music music(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(music.play("absent1.mid"));
  EXPECT_FALSE(music.play("ABSENT1.MID"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(lines(err), 1) << err;
  EXPECT_NE(err.find("absent1.mid"), std::string::npos) << err;
}

TEST(Music, FilesThePlayerCannotLoopAreRefusedAtOnce) {
  QTemporaryDir dir;
  const QByteArray good = tinyMidi();
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const std::vector<Case> cases{
      {"text.mid", "not a midi file at all"},
      {"header.mid", good.left(14)},            // a header and no track
      {"cut.mid", good.left(good.size() - 6)},  // the track ends early
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.filePath(c.name), c.bytes);
    EXPECT_FALSE(Music::playable(dir.filePath(c.name)));
    Music music(dir.path());
    QElapsedTimer t;
    t.start();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(music.play(c.name));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(lines(err), 1) << err;
  }
}

TEST(Music, APlayableFileSoundsOrTellsOfTheMissingDeviceInOneLine) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Tune.MID"), tinyMidi());
  EXPECT_TRUE(Music::playable(dir.filePath("Tune.MID")));
  Music music(dir.path());
  testing::internal::CaptureStderr();
  const bool sounding = music.play("tune.mid");
  music.play("tune.mid");  // again from the start
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(music.playing(), sounding);
  if (sounding) {
    EXPECT_EQ(err, "");
  } else {
    EXPECT_EQ(lines(err), 1) << err;  // neither the library nor ALSA add their own lines
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
  }
  music.stop();
  EXPECT_FALSE(music.playing());
}

}  // namespace
}  // namespace omok
