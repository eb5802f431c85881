#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "MidiFixture.h"
#include "SynthFixture.h"
#include "ui/sound/Music.h"

namespace omok {
namespace {

using test::haveSoundfont;

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// One note, then the end of the track.
QByteArray tinyMidi() {
  return QByteArray::fromStdString(test::midiFile({{0, "\x90\x3c\x64"}, {96, "\x80\x3c\x40"}}));
}

int lines(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Waits until the piece has started or failed to; Starting when it never settles.
Music::State settled(const Music& music) {
  QElapsedTimer t;
  t.start();
  while (music.state() == Music::State::Starting && t.elapsed() < 20000)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return music.state();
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

// Playing the file fails within a short time, with one line on standard error.
void refusedAtOnce(const QTemporaryDir& dir, const char* name) {
  Music music(dir.path());
  QElapsedTimer t;
  t.start();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(music.play(name));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(lines(err), 1) << err;
}

TEST(Music, BrokenFilesAreRefusedWithinAShortTime) {
  QTemporaryDir dir;
  const QByteArray good = tinyMidi();
  QByteArray missingTrack = good;
  missingTrack[11] = 2;  // the header names a second track that is not there
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const std::vector<Case> cases{
      {"empty.mid", ""},
      {"text.mid", "not a midi file at all"},
      {"header.mid", good.left(14)},            // a header and no track
      {"cut.mid", good.left(good.size() - 6)},  // the track ends early
      {"missing.mid", missingTrack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.filePath(c.name), c.bytes);
    EXPECT_FALSE(Music::playable(dir.filePath(c.name)));
    refusedAtOnce(dir, c.name);
  }
}

// Files that are no regular file or never end: never opened for reading, never read to the end.
TEST(Music, AFifoOrADeviceIsRefusedAtOnce) {
  QTemporaryDir dir;
  const std::string base = QFile::encodeName(dir.path()).toStdString();
  ASSERT_EQ(::mkfifo((base + "/fifo.mid").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", (base + "/zero.mid").c_str()), 0);
  writeFile(dir.filePath("huge.mid"), tinyMidi() + QByteArray(5 << 20, '\0'));
  ::alarm(30);  // a read that blocks ends the test instead of hanging it
  for (const char* name : {"fifo.mid", "zero.mid", "huge.mid"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Music::playable(dir.filePath(name)));
    refusedAtOnce(dir, name);
  }
  ::alarm(0);
}

TEST(Music, ABrokenFileStopsWhatPlayedBefore) {
  QTemporaryDir dir;
  writeFile(dir.filePath("tune.mid"), tinyMidi());
  writeFile(dir.filePath("bad.mid"), "MThd");
  Music music(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(music.play("tune.mid"));
  EXPECT_FALSE(music.play("bad.mid"));
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(settled(music), Music::State::Stopped);
  testing::internal::GetCapturedStderr();
}

TEST(Music, APlayableFileSoundsOrTellsWhyNotInOneLine) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Tune.MID"), tinyMidi());
  EXPECT_TRUE(Music::playable(dir.filePath("Tune.MID")));
  Music music(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(music.play("tune.mid"));
  EXPECT_TRUE(music.playing());  // at once, before the synthesiser is ready
  const Music::State first = settled(music);
  EXPECT_TRUE(music.play("tune.mid"));  // again from the start
  const Music::State second = settled(music);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, second);
  if (first == Music::State::Sounding) {
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(err, "");
    EXPECT_TRUE(Music::soundOutput() == "pulseaudio" || Music::soundOutput() == "alsa")
        << Music::soundOutput();
  } else {
    ASSERT_EQ(first, Music::State::Silent);
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(lines(err), 1) << err;  // neither the library nor ALSA add their own lines
    const char* why = haveSoundfont() ? "no sound server or sound device" : "cannot load the soundfont";
    EXPECT_EQ(Music::soundOutput(), "");
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
  music.stop();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(settled(music), Music::State::Stopped);
}

TEST(Music, StopOrDestructionWhileLoadingIsSafe) {
  QTemporaryDir dir;
  writeFile(dir.filePath("tune.mid"), tinyMidi());
  testing::internal::CaptureStderr();
  {
    Music music(dir.path());
    ASSERT_TRUE(music.play("tune.mid"));
    music.stop();  // the soundfont is most likely still loading
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(settled(music), Music::State::Stopped);  // the stop wins over the earlier play
    EXPECT_TRUE(music.play("tune.mid"));
    EXPECT_TRUE(music.playing());
  }
  for (int i = 0; i < 3; ++i) {
    Music music(dir.path());
    ASSERT_TRUE(music.play("tune.mid"));
  }  // destroyed while loading
  {
    Music music(dir.path());
    ASSERT_TRUE(music.play("tune.mid"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    music.stop();
    ASSERT_TRUE(music.play("tune.mid"));
    music.stop();
    EXPECT_EQ(settled(music), Music::State::Stopped);
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace omok
