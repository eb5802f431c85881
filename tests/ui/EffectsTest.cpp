#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SinkRecorder.h"
#include "SynthFixture.h"
#include "host/Effects.h"
#include "host/WorkingFiles.h"
#include "ui/sound/EffectClipFile.h"
#include "ui/sound/EffectMix.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/EffectRender.h"
#include "ui/sound/KeptClips.h"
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

TEST(KeptClips, KeepTheNewestUpToTheirBytesAndLetTheLongestUnplayedGoFirst) {
  // 4, 6 and 8 bytes; 14 kept at most.
  KeptClips kept(14);
  kept.keep("a", clipOf({1, 1}));
  kept.keep("b", clipOf({2, 2, 2}));
  EXPECT_EQ(kept.bytes(), 10u);
  ASSERT_NE(kept.find("a"), nullptr);  // now the newest: b goes first
  kept.keep("c", clipOf({3, 3, 3, 3}));
  EXPECT_EQ(kept.find("b"), nullptr);
  EXPECT_EQ(*kept.find("a"), (EffectClip{1, 1}));
  EXPECT_EQ(*kept.find("c"), (EffectClip{3, 3, 3, 3}));
  EXPECT_EQ(kept.bytes(), 12u);
  // Kept again in place of itself, not beside it.
  kept.keep("a", clipOf({5, 5}));
  EXPECT_EQ(kept.bytes(), 12u);
  EXPECT_EQ(*kept.find("a"), (EffectClip{5, 5}));
  // Larger than the whole limit: not kept, and nothing else let go for it.
  kept.keep("d", clipOf(EffectClip(8, 7)));
  EXPECT_EQ(kept.find("d"), nullptr);
  EXPECT_EQ(kept.bytes(), 12u);
  // Filling it up lets both older ones go.
  kept.keep("e", clipOf({4, 4, 4, 4, 4, 4, 4}));
  EXPECT_EQ(kept.find("a"), nullptr);
  EXPECT_EQ(kept.find("c"), nullptr);
  EXPECT_EQ(kept.bytes(), 14u);
}

// A clip's file: every sample back as written, whatever its sign or size, however it leaps and
// wherever a block of the packing ends; anything else is no clip.
TEST(EffectClipFile, ASampleReadsBackAsWrittenAndAnyOtherBytesAreNoClip) {
  struct Clip {
    const char* what;
    EffectClip samples;
  };
  EffectClip ramp, leaps, blocks;
  for (int i = 0; i < 3000; ++i) {
    ramp.push_back(static_cast<std::int16_t>(i * 7 - 9000));
    ramp.push_back(static_cast<std::int16_t>(-i * 3));
  }
  for (int i = 0; i < 600; ++i) {
    const std::int16_t edge = i % 2 == 0 ? std::int16_t{32767} : std::int16_t{-32768};
    leaps.push_back(edge);
    leaps.push_back(static_cast<std::int16_t>(-1 - edge));
  }
  for (int i = 0; i < 2049; ++i) {
    // Quiet, then loud from the second block on: each block its own parameter.
    const int level = i < 1024 ? 3 : 20000;
    blocks.push_back(static_cast<std::int16_t>((i * 37 % 11 - 5) * level / 5));
    blocks.push_back(static_cast<std::int16_t>(-(i % 5) * level / 5));
  }
  const std::vector<Clip> clips = {
      {"one frame", {1, -1}},
      {"full scale both ways", {0, 1, -1, 32767, -32768, 256, -256, 0x1234}},
      {"a ramp", ramp},
      {"leaps from one end to the other", leaps},
      {"a block quiet and the next loud", blocks},
  };
  for (const Clip& c : clips) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_EQ(clipFromBytes(clipFileBytes(c.samples), why), c.samples) << why;
  }
  // Packed, a smooth sound takes far less than its samples.
  EXPECT_LT(clipFileBytes(ramp).size(), ramp.size() * 2 / 4);

  const std::string bytes = clipFileBytes(blocks);
  const auto with = [&](std::size_t at, std::string replaced) {
    std::string b = bytes;
    b.replace(at, replaced.size(), replaced);
    return b;
  };
  struct Broken {
    const char* what;
    std::string bytes;
  };
  const std::vector<Broken> cases = {
      {"nothing", ""},
      {"a header alone", bytes.substr(0, kClipHeaderBytes)},
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"more after the last sample", bytes + std::string(1, '\0')},
      {"another kind of file", with(0, "RIFF")},
      {"no frames", with(4, std::string(4, '\0'))},
      {"more frames than an effect has", with(4, std::string("\xff\xff\xff\0", 4))},
      {"more frames than written", with(4, std::string("\x02\x08\0\0", 4))},
      {"a run of ones without end",
       with(kClipHeaderBytes, std::string(bytes.size() - kClipHeaderBytes, '\xff'))},
      // One frame, its left sample 49152 under the line of the silence before it.
      {"beyond full scale", std::string("OFX1\x01\0\0\0\xfd\xff\xfc\x00", 12)},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    std::string told;
    EXPECT_FALSE(clipFromBytes(c.bytes, told).has_value());
    EXPECT_FALSE(told.empty());
  }
  EXPECT_EQ(clipFileName("fx_stone_player.mid"), "fx_stone_player.fxc");
  EXPECT_EQ(clipFileName("FX_A.MID"), "FX_A.fxc");
}

// A synthesiser that plays stretches of constant level, left and right, and is finished at
// `end` (or never).
class StretchSynth final : public Synthesiser {
 public:
  struct Stretch {
    std::size_t from, to;  // frames
    float left, right;
  };
  StretchSynth(std::vector<Stretch> stretches, std::optional<std::size_t> end)
      : stretches_(std::move(stretches)), end_(end) {}
  bool start(std::string_view, bool) override { return true; }
  void clear() override { cleared = true; }
  bool finished() const override { return end_ && frame_ >= *end_; }
  bool covers(std::string_view) const override { return true; }
  void render(float* out, std::size_t frames) override {
    for (std::size_t f = 0; f < frames; ++f, ++frame_) {
      out[2 * f] = out[2 * f + 1] = 0;
      for (const Stretch& s : stretches_)
        if (frame_ >= s.from && frame_ < s.to) out[2 * f] = s.left, out[2 * f + 1] = s.right;
    }
  }
  bool cleared = false;

 private:
  std::vector<Stretch> stretches_;
  std::optional<std::size_t> end_;
  std::size_t frame_ = 0;
};

// An effect ends at its last frame louder than silence on either side, the 10 ms before that
// faded to nothing, whatever silence it starts with and however it is handed on.
TEST(Effects, AnEffectEndsAtItsLastSoundFadedOut) {
  constexpr std::size_t kFade = MusicSynth::kRate / 100;
  constexpr auto kLongest = static_cast<std::size_t>(kLongestEffectSeconds * MusicSynth::kRate);
  struct Case {
    const char* what;
    std::vector<StretchSynth::Stretch> stretches;
    std::optional<std::size_t> end;
    std::size_t frames;  // the clip's
  };
  const std::vector<Case> cases = {
      {"a note and its silent release", {{0, 1000, 0.5f, 0.5f}}, 3000, 1000},
      {"its last sound on the right alone", {{0, 1000, 0.5f, 0.5f}, {1000, 1200, 0, -0.01f}}, 3000, 1200},
      {"a sound below silence after it", {{0, 1000, 0.5f, 0.5f}, {1000, 2000, 5e-4f, 5e-4f}}, 3000, 1000},
      {"shorter than the fade", {{0, 100, 0.5f, 0.5f}}, 3000, 100},
      {"silence first", {{5000, 6000, 0.5f, -0.5f}}, 8000, 6000},
      {"never finished: cut", {{0, kLongest + 5000, 0.5f, 0.5f}}, std::nullopt, kLongest},
      {"nothing but silence", {}, 3000, 0},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{300}, kLongest}) {
      SCOPED_TRACE(std::string(c.what) + ", handed on " + std::to_string(piece) + " frames at a time");
      StretchSynth synth(c.stretches, c.end);
      std::vector<float> out;
      EffectRender render(synth, "", [&](const float* s, std::size_t n) { out.insert(out.end(), s, s + n); });
      for (std::size_t asked = piece; !render.over(); asked += piece) render.ahead(asked);
      EXPECT_TRUE(synth.cleared);
      ASSERT_EQ(out.size(), c.frames * kChannels);
      const std::size_t fade = std::min(c.frames, kFade);
      std::vector<float> level(c.frames * kChannels);
      StretchSynth(c.stretches, c.end).render(level.data(), c.frames);
      for (std::size_t f = 0; f < c.frames; ++f) {
        const std::size_t fromEnd = c.frames - 1 - f;
        const float gain = fromEnd < fade ? static_cast<float>(fromEnd) / static_cast<float>(fade) : 1.0f;
        for (std::size_t ch = 0; ch < kChannels; ++ch)
          ASSERT_FLOAT_EQ(out[f * kChannels + ch], level[f * kChannels + ch] * gain) << "frame " << f;
      }
    }
  }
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

// The clip the build wrote for each effect is the effect as the synthesiser renders it, sample
// for sample.
TEST(Effects, EachClipTheBuildWroteIsTheEffectRenderedWhole) {
  if (!test::haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  for (const std::string& file : allEffects()) {
    SCOPED_TRACE(file);
    const std::optional<std::string> bytes =
        readFileStart(std::filesystem::path(OMOK_TEST_ASSETS), clipFileName(file), kMaxClipBytes + 1);
    ASSERT_TRUE(bytes.has_value()) << "no clip beside the notes";
    std::string why;
    const std::optional<EffectClip> clip = clipFromBytes(*bytes, why);
    ASSERT_TRUE(clip.has_value()) << why;
    EXPECT_EQ(*clip, toClip(rendered(file)));
  }
}

TEST(Effects, AMissingOrBrokenClipStaysSilentAndSaysSo) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "omok_effects_missing";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "fx_broken.fxc") << "OFX1 but nothing after";
  const std::string good = clipFileName(effects::kPlayerStone);
  std::filesystem::copy_file(std::filesystem::path(OMOK_TEST_ASSETS) / good, dir / good,
                             std::filesystem::copy_options::overwrite_existing);
  testing::internal::CaptureStderr();
  {
    EffectPlayer player(dir, {"fx_none.mid", "fx_broken.mid", effects::kPlayerStone}, test::linkedBackend);
    for (int i = 0; i < 2000 && !player.ready(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(player.ready());
    player.play("fx_none.mid");
    player.play("FX_BROKEN.MID");
    // Read in turn: once the good one is kept, the broken one has been tried.
    player.play(effects::kPlayerStone);
    for (int i = 0; i < 400 && player.bytes() == 0; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_GT(player.bytes(), 0u);
    player.play("fx_broken.mid");
    std::this_thread::sleep_for(20ms);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("fx_none.fxc"), std::string::npos) << err;
  // Said once, however often it is asked for.
  const std::size_t broken = err.find("fx_broken.fxc\"");
  EXPECT_NE(broken, std::string::npos) << err;
  EXPECT_EQ(err.find("fx_broken.fxc\"", broken + 1), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

// Nothing of a clip is read before it plays; once played, it is kept as its file holds it.
TEST(Effects, AClipIsReadWhenFirstPlayedAndKept) {
  EffectPlayer player(OMOK_TEST_ASSETS, allEffects(), test::linkedBackend);
  for (int i = 0; i < 2000 && !player.ready(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(player.ready());
  EXPECT_EQ(player.bytes(), 0u);
  const std::string file = effects::kPlayerStone;
  const std::optional<std::string> bytes =
      readFileStart(std::filesystem::path(OMOK_TEST_ASSETS), clipFileName(file), kMaxClipBytes + 1);
  ASSERT_TRUE(bytes.has_value());
  std::string why;
  const std::optional<EffectClip> clip = clipFromBytes(*bytes, why);
  ASSERT_TRUE(clip.has_value()) << why;
  player.play(file);
  for (int i = 0; i < 400 && player.bytes() == 0; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(player.bytes(), clip->size() * sizeof(EffectClip::value_type));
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
  // Each effect's silence before its first sound, rendered before the player is there.
  std::map<std::string, double> leads;
  for (const std::string& file : allEffects()) leads[file] = onset(rendered(file), kHeard);
  EffectPlayer player(OMOK_TEST_ASSETS, allEffects(), test::linkedBackend);
  for (int i = 0; i < 2000 && !player.ready(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(player.ready());
  ASSERT_TRUE(recorder->awaitQuiet(kHeard, 300ms, 5s)) << "the sink is not quiet before the first effect";
  std::string measured;
  for (const std::string& file : allEffects()) {
    SCOPED_TRACE(file);
    const double lead = leads[file];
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
  // The last effects' clips are kept, no more of them than the player keeps.
  EXPECT_GT(player.bytes(), 0u);
  EXPECT_LE(player.bytes(), kEffectClipsKept);
  for (int i = 0; i < 200 && player.streamOpen(); ++i) std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(player.streamOpen()) << "the stream outlived its effects";
}

}  // namespace
}  // namespace omok
