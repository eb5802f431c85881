// The generated pieces: read back event by event, then rendered offline through FluidSynth.
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "Heard.h"

namespace omok::test {
namespace {

constexpr const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 44100;

// Uses the first time signature and falls back to 4/4. The denominator is stored as a power of
// two: 3/4 at 480 ticks a quarter is 480 * 4 * 3 / 4 = 1440.
long barTicks(const Smf& smf) {
  for (const SmfEvent& e : smf.events)
    if (e.status == 0xff && e.type == 0x58 && e.body.size() >= 2)
      return smf.division * 4L * e.body[0] / (1L << e.body[1]);
  return smf.division * 4L;
}

class Piece : public testing::TestWithParam<const char*> {};

TEST_P(Piece, EveryNoteEndsAndThePieceEndsOnItsLastBar) {
  const Smf smf = readSmf(piece(GetParam()));
  EXPECT_EQ(smf.format, 1);
  ASSERT_FALSE(smf.trackEnds.empty());
  const long end = smf.trackEnds.front();
  // A track with no end event holds -1 and so differs from the rest. If all lacked one, -1 would
  // still fail the whole-bar check below, because its remainder is not 0.
  for (long trackEnd : smf.trackEnds) EXPECT_EQ(trackEnd, end) << "every track ends together";
  EXPECT_EQ(end % barTicks(smf), 0) << "the piece is whole bars";

  std::map<std::pair<int, int>, int> sounding;  // (channel, key) -> notes held
  std::set<int> channels, programmed;
  long lastOff = 0;
  for (const SmfEvent& e : smf.events) {
    const int kind = e.status & 0xf0, channel = e.status & 0x0f;
    if (kind == 0xc0) programmed.insert(channel);
    if (kind == 0x90 && e.data2 > 0) {
      channels.insert(channel);
      // The count is compared before it is raised, so a key must be silent when struck. The
      // release below likewise compares before lowering, and must find exactly one note held.
      EXPECT_EQ(sounding[std::pair(channel, e.data1)]++, 0)
          << "key " << e.data1 << " struck again while held, channel " << channel + 1 << ", tick " << e.tick;
    } else if (kind == 0x80 || (kind == 0x90 && e.data2 == 0)) {
      EXPECT_EQ(sounding[std::pair(channel, e.data1)]--, 1)
          << "key " << e.data1 << " released while not held, channel " << channel + 1 << ", tick " << e.tick;
      // Events come track by track, so ticks fall back at each new track and the latest release
      // has to be kept as a maximum.
      lastOff = std::max(lastOff, e.tick);
    }
  }
  for (const auto& [note, held] : sounding)
    EXPECT_EQ(held, 0) << "key " << note.second << " never ends, channel " << note.first + 1;
  EXPECT_GE(channels.size(), 4u) << "melody, harmony, bass and more";
  // Channel 10, index 9, is percussion in General MIDI and may go without a program change.
  for (int c : channels)
    EXPECT_TRUE(programmed.count(c) || c == 9) << "channel " << c + 1 << " has no program";
  EXPECT_LT(end - lastOff, barTicks(smf)) << "silence after the last note";
  const double length = seconds(smf, end);
  EXPECT_GE(length, 40.0);
  EXPECT_LE(length, 240.0);
}

// If the player never reaches the end, the time stays at -1 and the comparison with the file's
// length fails.
struct Rendering {
  double secondsAtEnd = -1;  // when the player reached the file's last tick
  std::vector<float> level;  // the louder side of each frame
};

// Renders with the library's file renderer, as fast as it goes, until the player passes the end.
Rendering render(const std::string& midi, const std::string& raw) {
  Rendering r;
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setstr(settings, "audio.file.name", raw.c_str());
  fluid_settings_setstr(settings, "audio.file.type", "raw");
  fluid_settings_setstr(settings, "audio.file.format", "float");
  // The player's clock then follows the samples rendered, not the wall clock, so rendering faster
  // than real time still keeps the tempo.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setnum(settings, "synth.gain", 0.5);  // as the game plays it
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_sfload(synth, kSoundfont, 1);
  fluid_player_t* player = new_fluid_player(synth);
  fluid_player_add(player, midi.c_str());
  fluid_player_play(player);
  fluid_file_renderer_t* renderer = new_fluid_file_renderer(synth);
  // Each processed block writes one period of frames, so the count below must use the same size.
  // The time it gives is exact to one block, about 1.5 ms at 64 frames.
  int period = 64;
  fluid_settings_getint(settings, "audio.period-size", &period);
  long frames = 0;
  // The frame limit, 260 s, lies above the 240 s allowed to a piece and ends the loop if the
  // player never finishes.
  while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 260L * kRate) {
    if (fluid_file_renderer_process_block(renderer) != FLUID_OK) break;
    frames += period;
    const int total = fluid_player_get_total_ticks(player);  // known once the file is loaded
    if (r.secondsAtEnd < 0 && total > 0 && fluid_player_get_current_tick(player) >= total)
      r.secondsAtEnd = static_cast<double>(frames) / kRate;
  }
  // The renderer goes first, which closes the raw file before it is read below, then the player
  // before the synth it drives, and the settings last.
  delete_fluid_file_renderer(renderer);
  delete_fluid_player(player);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  std::FILE* f = std::fopen(raw.c_str(), "rb");
  // An empty level list makes the caller's size check fail.
  if (f == nullptr) return r;
  float frame[2];
  // Frames are interleaved left and right floats; reading whole pairs drops an incomplete one at
  // the end.
  while (std::fread(frame, sizeof frame, 1, f) == 1)
    r.level.push_back(std::max(std::fabs(frame[0]), std::fabs(frame[1])));
  std::fclose(f);
  std::remove(raw.c_str());
  return r;
}

// Covers the half-open range [from, to) and gives 0 for an empty one. The caller keeps `to` within
// the vector.
double rms(const std::vector<float>& v, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

TEST_P(Piece, SoundsThroughoutAtAFairLevelForItsOwnLength) {
  if (!std::filesystem::exists(kSoundfont)) GTEST_SKIP() << "no soundfont " << kSoundfont;
  const std::string midi = piece(GetParam());
  const Smf smf = readSmf(midi);
  const double length = seconds(smf, smf.trackEnds.front());
  const Rendering r =
      render(midi, (std::filesystem::temp_directory_path() /
                    (std::string(GetParam()) + "." + std::to_string(getpid()) + ".raw"))
                       .string());  // one file per run: other builds on the machine render too

  EXPECT_NEAR(r.secondsAtEnd, length, 0.05) << "the player's clock and the file's tempo disagree";
  // Only the piece's own length is measured; any sound rendered after it is left out of peak and
  // loudness.
  const std::size_t played = static_cast<std::size_t>(length * kRate);
  // Has to stop the test here, because the loops below index up to `played`.
  ASSERT_GE(r.level.size(), played);
  float peak = 0;
  for (std::size_t i = 0; i < played; ++i) peak = std::max(peak, r.level[i]);
  EXPECT_LT(peak, 0.99f) << "clipping";
  EXPECT_GT(rms(r.level, 0, played), 0.01) << "too quiet";
  // Windows of four seconds lie end to end, and a shorter rest is not measured alone: 130 s gives
  // 32 windows and leaves the last 2 s to the overall figure.
  const std::size_t window = 4 * kRate;
  for (std::size_t from = 0; from + window <= played; from += window)
    EXPECT_GT(rms(r.level, from, from + window), 0.004) << "a quiet hole at " << from / kRate << " s";
}

INSTANTIATE_TEST_SUITE_P(Generated, Piece, testing::Values("moon.mid", "music1.mid"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // A test name may not hold a dot, so the extension is cut: moon.mid
                           // becomes moon.
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace omok::test
