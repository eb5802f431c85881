#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SinkRecorder.h"
#include "SynthFixture.h"
#include "host/Effects.h"
#include "host/WorkingFiles.h"
#include "ui/sound/EffectMix.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/Music.h"
#include "ui/sound/MusicSynth.h"
#include "ui/sound/Soundfont.h"

namespace omok {
namespace {

using namespace std::chrono_literals;
using test::peak;

constexpr std::size_t kChannels = MusicSynth::kChannels;

std::vector<std::string> allEffects() {
  return {effects::kAll.begin(), effects::kAll.end()};
}

std::shared_ptr<const EffectClip> clipOf(EffectClip samples) {
  return std::make_shared<const EffectClip>(std::move(samples));
}

// What the mix writes, in the clips' own steps.
std::vector<float> mixed(EffectMix& mix, std::size_t frames) {
  std::vector<float> out(frames * kChannels, -9.0f);  // whatever the buffer held before
  mix.mix(out.data(), frames);
  for (float& s : out) s = std::round(s * kClipScale);
  return out;
}

TEST(EffectMix, AnEffectAskedForAgainStartsOverAndOtherKindsAddUp) {
  EffectMix mix;
  mix.start("tok", clipOf({1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(mixed(mix, 2), (std::vector<float>{1, 1, 2, 2}));
  // Again while it sounds: from its start, alone, not over its own rest.
  mix.start("tok", clipOf({1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(mix.count(), 1u);
  EXPECT_EQ(mixed(mix, 1), (std::vector<float>{1, 1}));
  mix.start("ding", clipOf({10, 20, 10, 20}));
  EXPECT_EQ(mix.count(), 2u);
  EXPECT_EQ(mixed(mix, 3), (std::vector<float>{12, 22, 13, 23, 4, 4}));
  // Each goes when it has played out, and silence follows.
  EXPECT_FALSE(mix.sounding());
  EXPECT_EQ(mixed(mix, 2), (std::vector<float>{0, 0, 0, 0}));
  // An empty or missing clip silences its kind.
  mix.start("tok", clipOf({1, 1, 2, 2}));
  mix.start("tok", nullptr);
  EXPECT_FALSE(mix.sounding());
}

TEST(EffectMix, ARenderedClipKeepsItsLevelAndStopsAtFullScale) {
  const EffectClip clip = toClip({0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 1.5f, -2.0f, 0.5f});
  EffectMix mix;
  mix.start("hit", clipOf(clip));
  std::vector<float> out(4 * kChannels);
  mix.mix(out.data(), 4);
  const std::vector<float> expected{0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 1.0f, -1.0f, 0.5f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-4) << i;
}

std::optional<std::string> effectMidi(const std::string& file) {
  return readFileStart(std::filesystem::path(OMOK_TEST_ASSETS), file, 1 << 16);
}

// Rendered as the game renders it.
std::vector<float> rendered(const std::string& file) {
  const std::optional<std::string> midi = effectMidi(file);
  if (!midi) return {};
  std::string why;
  auto synth = omok_sound_backend()->synthesiser(Music::kSoundfont, {*midi}, why);
  if (!synth) return {};
  return renderEffect(*synth, *midi);
}

// Seconds from the clip's start to its first sample louder than `level`.
double onset(const std::vector<float>& clip, double level) {
  for (std::size_t i = 0; i < clip.size(); ++i)
    if (std::fabs(clip[i]) > level) return double(i / kChannels) / MusicSynth::kRate;
  return -1;
}

// A piece's peak as the game plays it, over one pass and the start of the next.
double musicPeak(const std::string& file, double seconds) {
  const std::optional<std::string> midi =
      readFileStart(std::filesystem::path(OMOK_TEST_ASSETS), file, 4 << 20);
  if (!midi) return 0;
  std::string why;
  auto synth = MusicSynth::create(Music::kSoundfont, std::string_view(*midi), why);
  if (!synth || !synth->start(*midi)) return 0;
  return peak(test::render(*synth, seconds));
}

TEST(Effects, EachSoundsAtOnceEndsSoonAndPeaksWellUnderTheMusic) {
  if (!test::haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  // The loudest moment of the quieter piece, less 3 dB: an effect never rises over the music.
  const double music = std::min(musicPeak("moon.mid", 90), musicPeak("music1.mid", 120));
  ASSERT_GT(music, 0.1);
  const double ceiling = music * std::pow(10.0, -3.0 / 20);
  for (const std::string& file : allEffects()) {
    SCOPED_TRACE(file);
    const std::vector<float> clip = rendered(file);
    ASSERT_FALSE(clip.empty());
    const double seconds = double(clip.size() / kChannels) / MusicSynth::kRate;
    EXPECT_LE(seconds, kLongestEffectSeconds);
    EXPECT_LE(peak(clip), ceiling) << "the music peaks at " << music;
    EXPECT_GT(peak(clip), ceiling / 8) << "hardly heard under the music";
    // The computer's piece waits a moment for the player's; every other effect starts at once,
    // its instrument's attack aside.
    const double start = onset(clip, 0.01);
    if (file == effects::kComputerStone) {
      EXPECT_GT(start, 0.1);
      EXPECT_LT(start, 0.15);
    } else {
      EXPECT_GE(start, 0);
      EXPECT_LT(start, 0.02);
    }
    // Faded out, not cut off with a click.
    EXPECT_LT(std::fabs(clip[clip.size() - 1]), 1e-3);
    EXPECT_LT(std::fabs(clip[clip.size() - 2]), 1e-3);
  }
}

TEST(Effects, AMissingOrBrokenFileStaysSilentAndSaysSo) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "omok_effects_missing";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "fx_broken.mid") << "MThd but nothing after";
  testing::internal::CaptureStderr();
  {
    EffectPlayer player(dir, {"fx_none.mid", "fx_broken.mid"}, test::linkedBackend);
    for (int i = 0; i < 2000 && !player.ready(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(player.ready());
    player.play("fx_none.mid");
    player.play("FX_BROKEN.MID");
    EXPECT_EQ(player.sounding(), 0u);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("fx_none.mid"), std::string::npos) << err;
  EXPECT_NE(err.find("fx_broken.mid"), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

// The tests below listen to a sound server's sink: only the private one of
// package.effects_sink (which sets OMOK_TEST_SOUND_SERVER), never a desktop's, whose sink may
// carry anything and is nobody's to record.
class EffectsOnTheServer : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("OMOK_TEST_SOUND_SERVER") == nullptr)
      GTEST_SKIP() << "not on the test's own sound server";
    if (!test::haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
    recorder = std::make_unique<test::SinkRecorder>();
    if (!recorder->open()) FAIL() << "the test's sound server does not answer: " << recorder->why();
  }
  std::unique_ptr<test::SinkRecorder> recorder;
};

// From the call to the sound at the sink, the stream opened anew for the first effect and kept
// for the others, and let go once they are over.
TEST_F(EffectsOnTheServer, EachIsHeardAtTheSinkWithinSixtyMillisecondsOfItsCall) {
  constexpr double kHeard = 0.004;
  EffectPlayer player(OMOK_TEST_ASSETS, allEffects(), test::linkedBackend);
  for (int i = 0; i < 2000 && !player.ready(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(player.ready());
  ASSERT_TRUE(recorder->awaitQuiet(kHeard, 300ms, 5s)) << "the sink is not quiet before the first effect";
  std::string measured;
  for (const std::string& file : allEffects()) {
    SCOPED_TRACE(file);
    const double lead = onset(rendered(file), kHeard);
    const auto asked = test::SinkRecorder::Clock::now();
    player.play(file);
    const auto heard = recorder->firstLoud(asked, kHeard, 3s);
    ASSERT_TRUE(heard.has_value()) << "never heard at the sink";
    const double ms = std::chrono::duration<double, std::milli>(*heard - asked).count() - lead * 1000;
    EXPECT_LE(ms, 60);
    measured += " " + file + " " + std::to_string(static_cast<int>(std::lround(ms))) + " ms;";
    // The first effect may sound while its stream's opener is still handing the stream over.
    for (int i = 0; i < 100 && !player.streamOpen(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(player.streamOpen());
    ASSERT_TRUE(recorder->awaitQuiet(kHeard, 150ms, 5s)) << "never fell quiet";
  }
  std::cout << "from the call to the sink:" << measured << "\n";
  for (int i = 0; i < 200 && player.streamOpen(); ++i) std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(player.streamOpen()) << "the stream outlived its effects";
}

}  // namespace
}  // namespace omok
