#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "MidiFixture.h"
#include "SynthFixture.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundModuleLoader.h"

namespace omok {
namespace {

// The modules beside the program (the build links them there for the tests, as the game has
// them) give a backend that makes a synthesiser; asked again, the same one.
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
  SoundModuleLoader loader(QFile::encodeName(dir.path()).toStdString());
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

// Each module is opened on its own: the outputs without the synthesiser's (as the effects have
// them), which is said only when a synthesiser is asked for; the synthesiser's without the
// outputs' is no sound.
TEST(SoundModule, TheOutputsLoadWithoutTheSynthesisersModule) {
  const std::filesystem::path beside =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  const auto only = [&](const char* module) {
    auto dir = std::make_unique<QTemporaryDir>();
    std::filesystem::create_symlink(
        beside / module, std::filesystem::path(QFile::encodeName(dir->path()).toStdString()) / module);
    return dir;
  };
  const char* piece = "MThd";
  {
    auto dir = only(SoundModuleLoader::kOutputModule);
    SoundModuleLoader loader(QFile::encodeName(dir->path()).toStdString());
    std::string why;
    SoundBackend* backend = loader.backend(why);
    ASSERT_NE(backend, nullptr) << why;
    EXPECT_EQ(backend->synthesiser(Music::kSoundfont, {piece}, why), nullptr);
    EXPECT_NE(why.find("cannot load the sound module"), std::string::npos) << why;
    EXPECT_NE(why.find(SoundModuleLoader::kSynthModule), std::string::npos) << why;
  }
  {
    auto dir = only(SoundModuleLoader::kSynthModule);
    SoundModuleLoader loader(QFile::encodeName(dir->path()).toStdString());
    std::string why;
    EXPECT_EQ(loader.backend(why), nullptr);
    EXPECT_NE(why.find(SoundModuleLoader::kOutputModule), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace omok
