// Lengths of MIDI pieces, which time the music loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Midi.h"

namespace omok::sim {
namespace {

// Writes the low n bytes of v, highest first: be(480, 2) gives 01 E0.
std::string be(unsigned v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Seven bits to a byte, highest group first, with the top bit set on each byte but the last: 960
// is 7 * 128 + 64 and becomes 87 40.
std::string varLength(unsigned v) {
  std::string s(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  return s;
}

std::string chunk(const std::string& id, const std::string& data) {
  return id + be(data.size(), 4) + data;
}

std::string smf(unsigned format, unsigned division, const std::vector<std::string>& tracks) {
  std::string file = chunk("MThd", be(format, 2) + be(tracks.size(), 2) + be(division, 2));
  for (const std::string& t : tracks) file += chunk("MTrk", t);
  return file;
}

// The closing zero is added as a string of its own, because a zero inside a plain literal would
// end it there.
std::string endOfTrack(unsigned delta) {
  return varLength(delta) + "\xFF\x2F" + std::string(1, '\0');
}
// `micros` is the length of a quarter note, in three bytes: 1000000 becomes 0F 42 40.
std::string tempo(unsigned delta, unsigned micros) {
  return varLength(delta) + "\xFF\x51\x03" + be(micros, 3);
}
std::string noteOn(unsigned delta) {
  return varLength(delta) + "\x90\x3C\x40";
}

TEST(MidiLength, FollowsTheTempoMapToTheLastEndOfTrack) {
  struct Case {
    const char* what;
    std::string file;
    std::int64_t ms;
  };
  // The change midway is 96 ticks at 500 ms a quarter and 192 at 250 ms, 500 + 500. The longest
  // track has 1920 / 480 = 4 quarters at 250 ms. In the SMPTE case 25 * 40 gives 1000 ticks a
  // second, so a tick is a millisecond.
  const Case cases[] = {
      {"default tempo", smf(0, 480, {endOfTrack(960)}), 1000},
      {"slower tempo", smf(0, 480, {tempo(0, 1000000) + endOfTrack(480)}), 1000},
      {"tempo change midway", smf(0, 96, {tempo(0, 500000) + tempo(96, 250000) + endOfTrack(192)}), 1000},
      {"running status and a program change",
       smf(0, 480, {noteOn(0) + varLength(240) + "\x3E\x40" + varLength(0) + "\xC0\x05" + endOfTrack(240)}),
       500},
      {"longest track counts, tempo from the first",
       smf(1, 480, {tempo(0, 250000) + endOfTrack(0), endOfTrack(480), endOfTrack(1920)}), 1000},
      {"SMPTE 25 frames of 40 ticks", smf(0, 0xE728, {endOfTrack(2000)}), 2000},
      {"system exclusive skipped", smf(0, 480, {varLength(0) + "\xF0\x03\x01\x02\xF7" + endOfTrack(480)}),
       500},
  };
  for (const Case& c : cases) EXPECT_EQ(midiDurationMs(c.file), c.ms) << c.what;
}

TEST(MidiLength, BrokenFilesHaveNoLength) {
  const std::string good = smf(0, 480, {endOfTrack(960)});
  // The cut takes off the three bytes of the end-of-track event, so the chunk is shorter than its
  // length field says.
  const std::string broken[] = {
      "",
      "not a midi file",
      good.substr(0, good.size() - 3),                           // cut inside the track
      smf(0, 480, {}),                                           // no track
      smf(0, 0, {endOfTrack(960)}),                              // no time division
      smf(0, 480, {varLength(0) + "\x3C\x40" + endOfTrack(0)}),  // data bytes with no status yet
  };
  for (const std::string& b : broken) EXPECT_EQ(midiDurationMs(b), std::nullopt) << b.size();
}

}  // namespace
}  // namespace omok::sim
