#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "MidiFixture.h"
#include "SynthFixture.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundModuleLoader.h"

namespace omok {
namespace {

// The module beside the program (the build links it there for the tests, as the game has it)
// gives a backend that makes a synthesiser; asked again, the same one.
TEST(SoundModule, TheModuleBesideTheProgramGivesTheSynthesiser) {
  SoundModuleLoader loader;
  std::string why;
  SoundBackend* backend = loader.backend(why);
  ASSERT_NE(backend, nullptr) << why;
  EXPECT_EQ(loader.backend(why), backend);
  if (!test::haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  const std::string piece = test::midiFile({{0, "\x90\x3c\x40"}, {96, "\x80\x3c\x40"}});
  EXPECT_NE(backend->synthesiser(Music::kSoundfont, {piece}, why), nullptr) << why;
}

// Without its module the game stays silent, says so in one line, and every later piece too.
TEST(SoundModule, WithoutTheModuleThePlayerSaysSoOnceAndStaysSilent) {
  QTemporaryDir dir;
  {
    QFile f(dir.filePath("tune.mid"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(test::midiFile({{0, "\x90\x3c\x40"}, {96, "\x80\x3c\x40"}})));
  }
  SoundModuleLoader loader(QFile::encodeName(dir.filePath("omok-sound.so")).toStdString());
  std::string why;
  EXPECT_EQ(loader.backend(why), nullptr);
  EXPECT_NE(why.find("cannot load the sound module"), std::string::npos) << why;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    Music music(dir.path(), [&loader](std::string& w) { return loader.backend(w); });
    ASSERT_TRUE(music.play("tune.mid"));
    for (int t = 0; t < 400 && music.state() == Music::State::Starting; ++t)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(music.state(), Music::State::Silent);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("omok: music: cannot load the sound module"), std::string::npos) << err;
}

}  // namespace
}  // namespace omok
