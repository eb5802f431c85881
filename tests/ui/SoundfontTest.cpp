#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MidiFixture.h"
#include "SynthFixture.h"
#include "ui/sound/Music.h"
#include "ui/sound/MusicSynth.h"
#include "ui/sound/Soundfont.h"

namespace omok {
namespace {

using namespace std::string_literals;
using test::haveSoundfont;
using test::largestDifference;
using test::midiFile;
using test::peak;
using test::render;

const std::set<Preset> kStart{{0, 0}, {128, 0}};  // every channel's first preset

TEST(Soundfont, APieceSelectsThePresetsOfItsProgramChanges) {
  struct Case {
    const char* name;
    std::string midi;
    std::set<Preset> more;  // beside kStart
  };
  const std::vector<Case> cases{
      {"no program change", midiFile({{0, "\x90\x3c\x40"s}, {96, "\x80\x3c\x40"s}}), {}},
      {"one per channel", midiFile({{0, "\xc0\x30"s}, {0, "\xc1\x0b"s}}), {{0, 48}, {0, 11}}},
      {"running status", midiFile({{0, "\xc2\x05"s}, {10, "\x06"s}}), {{0, 5}, {0, 6}}},
      {"a bank select first",
       midiFile({{0, "\xb3\x00\x08"s}, {0, "\xc3\x04"s}, {0, "\xc4\x04"s}}),
       {{8, 4}, {0, 4}}},
      {"channel 10's kits",
       midiFile({{0, "\xc9\x19"s}, {0, "\xff\x03\x03kit"s}, {0, "\xc9\x00"s}}),
       {{128, 25}}},
      {"a cut file", midiFile({{0, "\xc0\x30"s}, {0, "\xc1\x0b"s}}).substr(0, 26), {{0, 48}}},
      {"not a file", "MThd", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<Preset> want = kStart;
    want.insert(c.more.begin(), c.more.end());
    EXPECT_EQ(presetsOf(c.midi), want);
  }
}

TEST(Soundfont, ASubsetHoldsTheChosenPresetsAndTheirBankZeroFallbacks) {
  if (!haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  auto subset = SoundfontSubset::make(Music::kSoundfont, {{0, 48}, {8, 4}, {128, 0}});
  ASSERT_TRUE(subset);
  EXPECT_EQ(subset->presets(), (std::set<Preset>{{0, 48}, {8, 4}, {0, 4}, {128, 0}, {0, 0}}));
  EXPECT_LT(subset->size(), static_cast<std::size_t>(std::filesystem::file_size(Music::kSoundfont)));

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);  // as the game loads it
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_add_sfloader(synth, SoundfontSubset::newLoader(settings));
  const int id = fluid_synth_sfload(synth, subset->name().c_str(), 0);
  ASSERT_NE(id, FLUID_FAILED);
  fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth, id);
  EXPECT_NE(fluid_sfont_get_preset(font, 0, 48), nullptr);
  EXPECT_NE(fluid_sfont_get_preset(font, 0, 4), nullptr);
  EXPECT_NE(fluid_sfont_get_preset(font, 128, 0), nullptr);
  EXPECT_EQ(fluid_sfont_get_preset(font, 0, 1), nullptr);
  EXPECT_EQ(fluid_sfont_get_preset(font, 0, 49), nullptr);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  EXPECT_FALSE(SoundfontSubset::make("/nonexistent.sf2", {{0, 0}}));
}

class GamePiece : public testing::TestWithParam<const char*> {};

TEST_P(GamePiece, SoundsTheSameFromItsSubsetAsFromTheWholeSoundfont) {
  if (!haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  QFile file(QStringLiteral(OMOK_TEST_ASSETS "/") + GetParam());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam();
  const QByteArray bytes = file.readAll();
  const std::string midi(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  std::string why;
  auto subset = MusicSynth::create(Music::kSoundfont, presetsOf(midi), why);
  auto whole = MusicSynth::create(Music::kSoundfont, std::nullopt, why);
  ASSERT_TRUE(subset && whole) << why;
  EXPECT_TRUE(subset->covers(midi));
  EXPECT_FALSE(subset->covers(midiFile({{0, "\xc0\x7f"s}})));  // a gunshot no piece fires
  ASSERT_TRUE(subset->start(midi));
  ASSERT_TRUE(whole->start(midi));
  const std::vector<float> a = render(*subset, 20), b = render(*whole, 20);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_GT(peak(b), 0.05);
  EXPECT_EQ(largestDifference(a, b), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Generated, GamePiece, testing::Values("moon.mid", "music1.mid"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace omok
