/*
 * Feeds short note-list sources to parseNoteList and compares the Score it returns, or the
 * SourceError it throws, with tables worked out by hand. A fixed header declares three tracks for
 * the bodies that need them, so such a case holds little more than sections and play lines.
 * Accepted sources are checked on ticks, keys and velocities, refused ones on the position that
 * opens the message and on a telling phrase in it.
 */
#include <gtest/gtest.h>

#include "NoteList.h"
#include "SourceError.h"

namespace omok::music {
namespace {

constexpr int Q = kTicksPerQuarter;

const char* const kHead =
    "tempo 90\n"
    "meter 4/4\n"
    "track lead 1 13 gate 50\n"
    "track bass 2 33\n"
    "track kit 10 1\n";

std::string withHead(const std::string& body) {
  return std::string(kHead) + body;
}

// Only the lead's notes are compared one by one. What bass and kit play shows here only through
// the total length.
struct Good {
  const char* what;
  std::string body;
  int length;              // ticks
  std::vector<Note> lead;  // the first track's notes
};

TEST(NoteList, ReadsPitchesDurationsChordsDynamicsAndTheOrder) {
  // Durations carry on until changed. In the triplet case c4/8. fills 3Q/4 and sounds 3Q/8, e4/4t
  // starts at Q and fills 2Q/3, so three of them end at 3Q, where a4 starts. The accent lifts p
  // from 50 to 66.
  const std::vector<Good> cases{
      {"a bar of quarters",
       "section a\n lead: c4/4 d4 e4 f4 |\nend\nplay a\n",
       4 * Q,
       {{0, Q / 2, 60, 80}, {Q, Q / 2, 62, 80}, {2 * Q, Q / 2, 64, 80}, {3 * Q, Q / 2, 65, 80}}},
      {"sharps, flats, rests and a tie",
       "section a\n lead: f#4/8 bb3/8 r/4 c5/4+8 r/8\nend\nplay a\n",
       4 * Q,
       {{0, Q / 4, 66, 80}, {Q / 2, Q / 4, 58, 80}, {2 * Q, Q * 3 / 4, 72, 80}}},
      {"dotted, triplets, dynamics, accents",
       "section a\n lead: p c4/8. d4/16 e4/4t> f g4 g4 v100 a4/4\nend\nplay a\n",
       4 * Q,
       {{0, Q * 3 / 8, 60, 50},
        {Q * 3 / 4, Q / 8, 62, 50},
        {Q, Q / 3, 64, 66},
        {Q + Q * 2 / 3, Q / 3, 67, 96},
        {Q + Q * 4 / 3, Q / 3, 67, 96},
        {3 * Q, Q / 2, 69, 100}}},
      {"a chord, continued lines, sections played twice",
       "section a\n lead: [c4 e4 g4]/2\n lead: r/2\n bass: c2/1\nend\nsection b\n bass: g1/1\nend\nplay a "
       "b\nplay a\n",
       12 * Q,
       {{0, Q, 60, 80},
        {0, Q, 64, 80},
        {0, Q, 67, 80},
        {8 * Q, Q, 60, 80},
        {8 * Q, Q, 64, 80},
        {8 * Q, Q, 67, 80}}},
      {"drums by name and keys by number",
       "section a\n lead: n60/1\n kit: kick/4 hat snare ohat\nend\nplay a\n",
       4 * Q,
       {{0, 2 * Q, 60, 80}}},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.what);
    const Score s = parseNoteList(withHead(c.body), "t.notes");
    EXPECT_EQ(s.tempo, 90);
    EXPECT_EQ(s.length, c.length);
    ASSERT_EQ(s.tracks.size(), 3u);
    // The source counts programs and channels from 1, the score from 0: 13 becomes 12, and the
    // kit's 10 becomes 9.
    EXPECT_EQ(s.tracks[0].program, 12);
    EXPECT_EQ(s.tracks[2].channel, 9);
    // Must stop the test on a mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(s.tracks[0].notes.size(), c.lead.size());
    for (std::size_t i = 0; i < c.lead.size(); ++i) {
      const Note& n = s.tracks[0].notes[i];
      EXPECT_EQ(n.start, c.lead[i].start) << i;
      EXPECT_EQ(n.length, c.lead[i].length) << i;
      EXPECT_EQ(n.key, c.lead[i].key) << i;
      EXPECT_EQ(n.velocity, c.lead[i].velocity) << i;
    }
  }
}

TEST(NoteList, DrumNamesGiveGeneralMidiKeys) {
  const Score s = parseNoteList(withHead("section a\n kit: kick/4 snare hat ohat\nend\nplay a\n"), "t.notes");
  std::vector<int> keys;
  for (const Note& n : s.tracks[2].notes) keys.push_back(n.key);
  EXPECT_EQ(keys, (std::vector<int>{36, 38, 42, 46}));
}

struct Bad {
  std::string text;
  int line;
  const char* says;
};

TEST(NoteList, RefusesMalformedSourcesNamingFileAndLine) {
  // A fault seen only when a section closes is reported on its end line: lead on 7, bass on 8, so
  // the short bass is named on 9. A section never closed is named on its opening line, 6.
  const std::vector<Bad> cases{
      {"tempo fast\n", 1, "tempo"},
      {"tempo 90\nmeter 4\n", 2, "meter"},
      {"bogus 3\n", 1, "unknown command"},
      {"track a 1 13\ntrack b 1 14\n", 2, "channel 1"},
      {"track a 17 13\n", 1, "channel"},
      {"track a 1 0\n", 1, "program"},
      {"track a 1 13 loudness 3\n", 1, "unknown track setting"},
      {withHead("section a\n lead: c4/1\n"), 6, "no \"end\""},
      {withHead("section a\n lead: h4/1\nend\nplay a\n"), 7, "no note"},
      {withHead("section a\n lead: c4/3\nend\nplay a\n"), 7, "duration"},
      {withHead("section a\n lead: c4/2 |\nend\nplay a\n"), 7, "bar line"},
      {withHead("section a\n lead: [c4 c4]/1\nend\nplay a\n"), 7, "twice"},
      {withHead("section a\n lead: snare/1\nend\nplay a\n"), 7, "channel 10"},
      {withHead("section a\n drums: c4/1\nend\nplay a\n"), 7, "no track drums"},
      {withHead("section a\n lead: c4/1\n bass: c2/2\nend\nplay a\n"), 9, "bass lasts 0 bars and 2 beats"},
      {withHead("section a\n lead: c4/2\nend\nplay a\n"), 8, "not whole bars"},
      {withHead("section a\nend\nplay a\n"), 7, "empty"},
      {withHead("section a\n lead: c4/1\nend\nplay b\n"), 9, "no section b"},
      {withHead("section a\n lead: c4/1\nend\n"), 8, "nothing to play"},
      {withHead("section a\n lead: c4/1\nend\ntempo 80\nplay a\n"), 9, "before the first section"},
      {withHead("section a\n lead c4/1\nend\nplay a\n"), 7, "TRACK: NOTES"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseNoteList(c.text, "t.notes");
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so the message must begin
      // with file and line.
      EXPECT_EQ(message.rfind("t.notes:" + std::to_string(c.line) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace omok::music
