/*
 * Checks how a MIDI piece is boiled down to the presets and notes it needs, and that a soundfont
 * cut down to those plays the piece exactly as the whole one does. presetsOf and notesOf are
 * tested first on hand-made pieces. Their results then choose what SoundfontSubset::make keeps,
 * and MusicSynth::create is given either a piece, for a cut soundfont, or nullopt, for the whole.
 * The sound comparisons need two fresh synthesisers taken through the same calls in the same
 * order. Tests that cannot do without the installed soundfont skip when it is absent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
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

// Channel 10 starts in bank 128 and the others in bank 0. Both presets are expected whatever the
// input, even from bytes that are no MIDI file.
const std::set<Preset> kStart{{0, 0}, {128, 0}};  // every channel's first preset

TEST(Soundfont, APieceSelectsThePresetsOfItsProgramChanges) {
  struct Case {
    const char* name;
    std::string midi;
    std::set<Preset> more;  // beside kStart
  };
  // Status 0xcN is a program change on channel N, counted from 0, so c0 30 selects program 48 in
  // bank 0. In the running status case the lone 06 reuses status c2. Bank 8 is selected on channel
  // 3 alone, so program 4 on channel 4 stays in bank 0. The cut file still yields the change
  // before the cut.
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

TEST(Soundfont, APiecesNotesGoWithEveryPresetTheirChannelSelects) {
  struct Case {
    const char* name;
    std::string midi;
    std::map<Preset, Notes> want;
  };
  // A preset without notes keeps its entry in the map, so the drum preset is expected even from a
  // piece with no drums.
  const Notes none;
  // Notes are pairs of key and velocity: 90 3c 40 gives {60, 64}. They are credited to a channel's
  // presets regardless of order, so a note struck after the program change is still expected under
  // {0, 0}, the preset the channel began with.
  const std::vector<Case> cases{
      {"the first presets",
       midiFile({{0, "\x90\x3c\x40"s}, {0, "\x99\x24\x7f"s}, {96, "\x80\x3c\x40"s}}),
       {{{0, 0}, {{60, 64}}}, {{128, 0}, {{36, 127}}}}},
      {"a program change and a bank",
       midiFile({{0, "\xb1\x00\x08"s},
                 {0, "\xc1\x30"s},
                 {0, "\x91\x40\x50"s},
                 {0, "\x91\x41\x00"s}}),  // velocity 0 ends a note
       {{{0, 0}, {{64, 80}}}, {{8, 48}, {{64, 80}}}, {{128, 0}, none}}},
      {"running status",
       midiFile({{0, "\xc0\x05"s}, {0, "\x90\x30\x20"s}, {10, "\x31\x21"s}}),
       {{{0, 0}, {{48, 32}, {49, 33}}}, {{0, 5}, {{48, 32}, {49, 33}}}, {{128, 0}, none}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(notesOf(c.midi), c.want);
  }
}

// A piece of one note keeps of the piano only the zones that sound that note: the same note sounds
// as from the whole soundfont, and one far off is not in the subset at all.
TEST(Soundfont, ASubsetOfAPiecesNotesHoldsOnlyTheZonesThatSoundThem) {
  if (!haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  const std::string low = midiFile({{0, "\x90\x30\x50"s}, {192, "\x80\x30\x40"s}});
  const std::string high = midiFile({{0, "\x90\x60\x50"s}, {192, "\x80\x60\x40"s}});
  // Both subsets come from the same piece: a map of notes keeps only the zones those notes need, a
  // set of presets keeps the presets whole. That is why only the second covers key 96, which uses
  // the same piano preset.
  auto byNotes = SoundfontSubset::make(Music::kSoundfont, notesOf(low));
  auto byPresets = SoundfontSubset::make(Music::kSoundfont, presetsOf(low));
  ASSERT_TRUE(byNotes && byPresets);
  EXPECT_LT(byNotes->size(), byPresets->size());
  EXPECT_TRUE(byNotes->covers(low));
  EXPECT_FALSE(byNotes->covers(high));
  EXPECT_TRUE(byPresets->covers(high));

  std::string why;
  auto cut = MusicSynth::create(Music::kSoundfont, low, why);
  auto whole = MusicSynth::create(Music::kSoundfont, std::nullopt, why);
  ASSERT_TRUE(cut && whole) << why;
  EXPECT_FALSE(cut->covers(high));
  EXPECT_TRUE(whole->covers(high));
  ASSERT_TRUE(cut->start(low) && whole->start(low));
  const std::vector<float> a = render(*cut, 2), b = render(*whole, 2);
  EXPECT_GT(peak(b), 0.01);
  // Exact equality is fair because neither synthesiser has rendered before; the effects'
  // modulation carries over from one render to the next, so an extra render on one side alone
  // would break it.
  EXPECT_EQ(largestDifference(a, b), 0.0);
  // start() accepts a piece the subset does not cover and plays it without the missing zones, so a
  // caller has to ask covers() first.
  ASSERT_TRUE(cut->start(high) && whole->start(high));
  EXPECT_GT(peak(render(*whole, 1)), 0.01);
  EXPECT_LT(peak(render(*cut, 1)), 1e-4) << "the zones of the high note came along";
}

TEST(Soundfont, ASubsetHoldsTheChosenPresetsAndTheirBankZeroFallbacks) {
  if (!haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  auto subset = SoundfontSubset::make(Music::kSoundfont, {{0, 48}, {8, 4}, {128, 0}});
  ASSERT_TRUE(subset);
  // {8, 4} brings in {0, 4} and {128, 0} brings in {0, 0}, while {0, 48} is already in bank 0.
  EXPECT_EQ(subset->presets(), (std::set<Preset>{{0, 48}, {8, 4}, {0, 4}, {128, 0}, {0, 0}}));
  EXPECT_LT(subset->size(), static_cast<std::size_t>(std::filesystem::file_size(Music::kSoundfont)));

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);  // as the game loads it
  fluid_synth_t* synth = new_fluid_synth(settings);
  // The loader has to be added before the load below, since the subset's name is meant for it. The
  // synthesiser takes ownership of the loader and frees it.
  fluid_synth_add_sfloader(synth, SoundfontSubset::newLoader(settings));
  const int id = fluid_synth_sfload(synth, subset->name().c_str(), 0);
  ASSERT_NE(id, FLUID_FAILED);
  fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth, id);
  EXPECT_NE(fluid_sfont_get_preset(font, 0, 48), nullptr);
  EXPECT_NE(fluid_sfont_get_preset(font, 0, 4), nullptr);
  EXPECT_NE(fluid_sfont_get_preset(font, 128, 0), nullptr);
  EXPECT_EQ(fluid_sfont_get_preset(font, 0, 1), nullptr);
  EXPECT_EQ(fluid_sfont_get_preset(font, 0, 49), nullptr);
  // The synthesiser goes first because it uses the settings until it is deleted.
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  EXPECT_FALSE(SoundfontSubset::make("/nonexistent.sf2", {{0, 0}}));
}

// Whatever lies where the soundfont should be, the synthesiser is made or refused at once: a FIFO
// is never opened for reading (that would wait for a writer), a device never read.
TEST(Soundfont, ASoundfontThatIsNoRegularSoundfontFileIsRefusedAtOnce) {
  QTemporaryDir dir;
  const std::string base = QFile::encodeName(dir.path()).toStdString();
  ASSERT_EQ(::mkfifo((base + "/fifo.sf2").c_str(), 0644), 0);
  // Opening this path follows the link to a device whose zeros never end, so reading up to the end
  // of the file would not return.
  ASSERT_EQ(::symlink("/dev/zero", (base + "/zero.sf2").c_str()), 0);
  ASSERT_EQ(::mkdir((base + "/folder.sf2").c_str(), 0755), 0);
  {
    QFile text(dir.filePath("text.sf2"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("RIFF\x10\0\0\0sfbkLIST but nothing after it");
  }
  // Without an installed soundfont cut.sf2 is not written, and its turn in the loop repeats the
  // absent file's case.
  if (haveSoundfont()) {
    QFile whole(Music::kSoundfont), cut(dir.filePath("cut.sf2"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(100000));
  }
  const std::string piece = midiFile({{0, "\xc0\x30"s}, {0, "\x90\x3c\x40"s}, {96, "\x80\x3c\x40"s}});
  ::alarm(30);  // an open that blocks ends the test instead of hanging it
  for (const char* name : {"fifo.sf2", "zero.sf2", "folder.sf2", "text.sf2", "cut.sf2", "absent.sf2"}) {
    SCOPED_TRACE(name);
    const std::string path = base + "/" + name;
    EXPECT_FALSE(SoundfontSubset::make(path, presetsOf(piece)));
    // Each path is tried both with a piece, which loads a subset, and without one, which loads the
    // whole file.
    for (const std::optional<std::string_view> only :
         {std::optional<std::string_view>(piece), std::optional<std::string_view>()}) {
      QElapsedTimer t;
      t.start();
      std::string why;
      testing::internal::CaptureStderr();
      // Only the comparison's result is kept, so a synthesiser made by mistake is destroyed here,
      // while stderr is still captured.
      const bool made = MusicSynth::create(path.c_str(), only, why) != nullptr;
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_FALSE(made);
      EXPECT_NE(why.find("soundfont"), std::string::npos) << why;
      EXPECT_LT(t.elapsed(), 2000);
      EXPECT_EQ(err, "") << "the caller tells the reason";
    }
  }
  ::alarm(0);
}

class GamePiece : public testing::TestWithParam<const char*> {};

TEST_P(GamePiece, SoundsTheSameFromItsSubsetAsFromTheWholeSoundfont) {
  if (!haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  QFile file(QStringLiteral(OMOK_TEST_ASSETS "/") + GetParam());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam();
  const QByteArray bytes = file.readAll();
  // The length is passed on because MIDI data holds zero bytes, at which a plain C string would
  // end.
  const std::string midi(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  std::string why;
  auto subset = MusicSynth::create(Music::kSoundfont, midi, why);
  auto whole = MusicSynth::create(Music::kSoundfont, std::nullopt, why);
  ASSERT_TRUE(subset && whole) << why;
  EXPECT_TRUE(subset->covers(midi));
  EXPECT_FALSE(subset->covers(midiFile({{0, "\xc0\x7f"s}})));  // a gunshot no piece fires
  ASSERT_TRUE(subset->start(midi));
  ASSERT_TRUE(whole->start(midi));
  const std::vector<float> a = render(*subset, 20), b = render(*whole, 20);
  // largestDifference compares only the length both have in common, so a shorter render would
  // otherwise go unnoticed.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_GT(peak(b), 0.05);
  EXPECT_EQ(largestDifference(a, b), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Generated, GamePiece, testing::Values("moon.mid", "music1.mid"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the extension's dot has to go: moon.mid becomes moon.
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace omok
