// The generated pieces as a composer reads them: clashes against the tune, the tune on top, the
// outer voices, the loop seam, how much different music one pass holds and how long it plays
// before it repeats, fills, dynamics, a bass that small speakers carry, and a dynamic on every
// channel.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "Heard.h"

namespace omok::test {
namespace {

constexpr int kDrums = 9;

struct Expected {
  const char* file;
  int tonic;               // pitch class, 0 is C
  double distinctSeconds;  // of different bars in one pass, at least
  double freshSeconds;     // played, looping, before any passage comes back whole
};

// A stage lasts minutes: the board's theme plays three before it repeats itself, the title's two.
const Expected kPieces[] = {
    {"moon.mid", 5, 60.0, 120.0},     // F major
    {"music1.mid", 0, 100.0, 180.0},  // C major
};

void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.file;
}

std::string keyName(int key) {
  static const char* const names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  return names[key % 12] + std::to_string(key / 12 - 1);
}

class Composition : public testing::TestWithParam<Expected> {
 protected:
  void SetUp() override {
    smf_ = readSmf(piece(GetParam().file));
    p_ = hear(smf_);
    tune_ = p_.track("melody");
    bass_ = p_.track("bass");
    ASSERT_GE(tune_, 0) << "no track named melody";
    ASSERT_GE(bass_, 0) << "no track named bass";
  }

  // What a bar holds, notes relative to its bar line; drums count where a repeat is heard whole
  // (the seam), not where different music is counted.
  std::vector<std::tuple<int, long, long, int>> bar(long index, bool drums) const {
    std::vector<std::tuple<int, long, long, int>> out;
    const long from = index * p_.bar, to = from + p_.bar;
    for (const HeardNote& n : p_.notes)
      if ((drums || n.channel != kDrums) && n.start >= from && n.start < to)
        out.emplace_back(n.track, n.start - from, n.end - n.start, n.key);
    return out;
  }
  long bars() const { return p_.length / p_.bar; }

  Smf smf_;
  HeardPiece p_;
  int tune_ = -1, bass_ = -1;
};

// A tune note of half a beat or more (held, or until the tune's next note) against any other pitched
// note sounding with it a semitone, a major seventh or a minor ninth away, in any octave.
TEST_P(Composition, NoTuneNoteClashesBySemitoneWithAnotherVoice) {
  const std::vector<HeardNote> tune = p_.of(tune_);
  int clashes = 0;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const HeardNote& m = tune[i];
    long next = m.end;
    for (std::size_t j = i + 1; j < tune.size(); ++j)
      if (tune[j].start > m.start) {
        next = std::max(next, tune[j].start);
        break;
      }
    if (next - m.start < p_.beat / 2) continue;
    for (const HeardNote& o : p_.notes) {
      if (o.track == tune_ || o.channel == kDrums || o.start >= m.end || o.end <= m.start) continue;
      const int apart = std::abs(m.key - o.key) % 12;
      if (apart == 1 || apart == 11) {
        ADD_FAILURE() << p_.at(m.start) << ": tune " << keyName(m.key) << " against " << p_.names.at(o.track)
                      << " " << keyName(o.key) << " (from " << p_.at(o.start) << ")";
        if (++clashes >= 20) return;
      }
    }
  }
}

// The tune's top note and the bass's bottom note at every onset of either; both moving the same way
// from a perfect fifth or octave to the same again is a parallel.
TEST_P(Composition, NoParallelFifthsOrOctavesBetweenTuneAndBass) {
  const auto line = [&](int track, bool top) {
    std::map<long, HeardNote> l;
    for (const HeardNote& n : p_.of(track)) {
      auto [it, fresh] = l.emplace(n.start, n);
      if (!fresh && (top ? n.key > it->second.key : n.key < it->second.key)) it->second = n;
    }
    return l;
  };
  const std::map<long, HeardNote> tune = line(tune_, true), bass = line(bass_, false);
  // The note a line sounds at `t`: its last onset, held or just let go (a gated note still
  // leads to the next one), but not across a rest of half a beat or more.
  const auto sounding = [&](const std::map<long, HeardNote>& l, long t) -> const HeardNote* {
    auto it = l.upper_bound(t);
    if (it == l.begin()) return nullptr;
    --it;
    return t < it->second.end + p_.beat / 2 ? &it->second : nullptr;
  };
  std::set<long> onsets;
  for (const auto& [t, n] : tune) onsets.insert(t);
  for (const auto& [t, n] : bass) onsets.insert(t);
  const HeardNote *m0 = nullptr, *b0 = nullptr;
  for (long t : onsets) {
    const HeardNote *m1 = sounding(tune, t), *b1 = sounding(bass, t);
    if (m0 && b0 && m1 && b1) {
      const int dm = m1->key - m0->key, db = b1->key - b0->key;
      const int before = ((m0->key - b0->key) % 12 + 12) % 12, after = ((m1->key - b1->key) % 12 + 12) % 12;
      if (dm != 0 && db != 0 && (dm > 0) == (db > 0) && before == after && (after == 0 || after == 7))
        ADD_FAILURE() << "parallel " << (after == 0 ? "octaves" : "fifths") << " into " << p_.at(t)
                      << ": tune " << keyName(m0->key) << "-" << keyName(m1->key) << ", bass "
                      << keyName(b0->key) << "-" << keyName(b1->key);
    }
    m0 = m1, b0 = b1;
  }
}

// Looping, the end runs into the start: no stretch of two bars or more may play twice running
// across that join, and the last bar is the dominant leading to the tonic of bar 1.
TEST_P(Composition, TheLoopSeamMovesOnFromTheDominant) {
  const long n = bars();
  ASSERT_GE(n, 8);
  for (long k = n / 2; k >= 2; --k)             // the longest repeat only
    for (long p = n - 2 * k + 1; p < n; ++p) {  // the pair [p, p+k) [p+k, p+2k) crosses bar n
      bool same = true;
      for (long i = 0; i < k && same; ++i) same = bar((p + i) % n, true) == bar((p + k + i) % n, true);
      if (same) {
        ADD_FAILURE() << "bars " << p + 1 << "-" << p + k << " play again straight after, across the seam "
                      << "(bars counted on into the next pass)";
        k = 0;
        break;
      }
    }

  const int tonic = GetParam().tonic, dominant = (tonic + 7) % 12;
  const std::set<int> seventh{dominant, (tonic + 11) % 12, (tonic + 2) % 12, (tonic + 5) % 12};
  std::set<int> heard;
  int lastBass = -1;  // on the last bar's downbeat
  for (const HeardNote& x : p_.notes) {
    if (x.track == tune_ || x.channel == kDrums || x.end <= (n - 1) * p_.bar) continue;
    heard.insert(x.key % 12);
    if (x.track == bass_ && lastBass < 0) lastBass = x.key;
  }
  for (int pc : heard) EXPECT_TRUE(seventh.count(pc)) << "the last bar's harmony holds " << keyName(pc + 12);
  EXPECT_TRUE(heard.count(dominant) && heard.count((tonic + 11) % 12)) << "the last bar is no dominant";
  EXPECT_EQ(lastBass >= 0 ? lastBass % 12 : -1, dominant) << "the last bar's bass is not the dominant";
  int firstBass = -1;
  for (const HeardNote& x : p_.notes)
    if (x.track == bass_) {
      firstBass = x.key % 12;
      break;
    }
  EXPECT_EQ(firstBass, tonic) << "bar 1 does not stand on the tonic";
}

// Different bars, by what the pitched voices play, times the bar's length.
TEST_P(Composition, OnePassHoldsEnoughDifferentMusic) {
  std::set<std::vector<std::tuple<int, long, long, int>>> distinct;
  for (long b = 0; b < bars(); ++b) distinct.insert(bar(b, false));
  const double barSeconds = seconds(smf_, p_.bar);
  EXPECT_GE(static_cast<double>(distinct.size()) * barSeconds, GetParam().distinctSeconds)
      << distinct.size() << " different bars of " << bars() << ", " << barSeconds << " s each";
}

// Wherever the tune sounds, nothing else sounds as high or higher: an accompaniment note at or
// above a tune note it overlaps takes the ear off the tune.
TEST_P(Composition, TheTuneIsTheTopVoice) {
  int over = 0;
  for (const HeardNote& m : p_.of(tune_))
    for (const HeardNote& o : p_.notes) {
      if (o.track == tune_ || o.channel == kDrums || o.start >= m.end || o.end <= m.start || o.key < m.key)
        continue;
      ADD_FAILURE() << p_.at(std::max(m.start, o.start)) << ": " << p_.names.at(o.track) << " "
                    << keyName(o.key) << " (from " << p_.at(o.start) << ") at or over the tune's "
                    << keyName(m.key);
      if (++over >= 20) return;
    }
}

// Looping, no passage of two bars may come back whole, every track alike, sooner than the piece's
// fresh time: neither the loop itself nor a passage heard twice within one pass.
TEST_P(Composition, NoPassageComesBackWholeTooSoon) {
  const long n = bars(), passage = 2;
  const double barSeconds = seconds(smf_, p_.bar), fresh = GetParam().freshSeconds;
  EXPECT_GE(static_cast<double>(n) * barSeconds, fresh) << "one pass lasts " << n * barSeconds << " s";
  std::vector<std::vector<std::tuple<int, long, long, int>>> heard;
  for (long b = 0; b < n; ++b) heard.push_back(bar(b, true));
  const auto same = [&](long a, long b) {
    for (long i = 0; i < passage; ++i)
      if (heard[(a + i) % n] != heard[(b + i) % n]) return false;
    return true;
  };
  for (long a = 0; a < n; ++a)
    for (long later = 1; later < n && static_cast<double>(later) * barSeconds < fresh; ++later)
      if (same(a, a + later)) {
        ADD_FAILURE() << "bars " << a + 1 << "-" << a + passage << " come back whole at bar "
                      << (a + later) % n + 1 << ", " << later * barSeconds << " s later";
        break;
      }
}

// Fills tell the phrases apart: no two drum bars with toms play the same, and the bars that
// close the eight-bar phrases differ in what the accompaniment plays.
TEST_P(Composition, FillsDiffer) {
  const std::set<int> toms{41, 43, 45, 47, 48, 50};
  const auto accompaniment = [&](long b) {
    std::vector<std::tuple<int, long, long, int>> out;
    for (const auto& n : bar(b, true))
      if (std::get<0>(n) != tune_) out.push_back(n);
    return out;
  };
  std::map<std::vector<std::tuple<int, long, long, int>>, long> fills, closes;
  for (long b = 0; b < bars(); ++b) {
    std::vector<std::tuple<int, long, long, int>> drums;
    bool tom = false;
    for (const HeardNote& x : p_.notes)
      if (x.channel == kDrums && x.start >= b * p_.bar && x.start < (b + 1) * p_.bar) {
        drums.emplace_back(x.track, x.start - b * p_.bar, x.end - x.start, x.key);
        tom = tom || toms.count(x.key);
      }
    if (tom) {
      const auto [it, fresh] = fills.emplace(drums, b);
      EXPECT_TRUE(fresh) << "the fill of bar " << b + 1 << " is bar " << it->second + 1 << "'s again";
    }
    if ((b + 1) % 8 == 0) {
      const auto [it, fresh] = closes.emplace(accompaniment(b), b);
      EXPECT_TRUE(fresh) << "bar " << b + 1 << " closes its phrase as bar " << it->second + 1 << " does";
    }
  }
}

// The tune breathes: ff or louder (by its bar's mean velocity, so an accent does not make a bar
// loud) in at most half its bars, and its bars range over more than a single dynamic.
TEST_P(Composition, TheTuneHasDynamics) {
  std::map<long, std::pair<int, int>> bars;  // bar -> velocities summed, notes
  for (const HeardNote& m : p_.of(tune_)) {
    auto& [sum, count] = bars[m.start / p_.bar];
    sum += m.velocity, ++count;
  }
  ASSERT_FALSE(bars.empty());
  long ff = 0;
  double low = 127, high = 0;
  for (const auto& [b, v] : bars) {
    const double mean = static_cast<double>(v.first) / v.second;
    ff += mean >= 112;
    low = std::min(low, mean), high = std::max(high, mean);
  }
  EXPECT_LE(2 * ff, static_cast<long>(bars.size())) << ff << " of " << bars.size() << " bars ff or louder";
  EXPECT_GE(high - low, 24) << "the tune's bars range from velocity " << low << " to " << high;
}

// A laptop's or phone's speaker gives next to nothing under 60 Hz: a note that low has its octave
// sounding with it for half its length at least, so the line is still heard.
TEST_P(Composition, LowNotesHaveAnUpperOctave) {
  int bare = 0;
  for (const HeardNote& low : p_.notes) {
    if (low.channel == kDrums || low.key >= 35) continue;  // B1, 61.7 Hz
    bool octave = false;
    for (const HeardNote& o : p_.notes)
      octave = octave ||
               (o.channel != kDrums && o.key == low.key + 12 && o.start <= low.start && o.end > low.start);
    if (!octave) {
      ADD_FAILURE() << p_.at(low.start) << ": " << p_.names.at(low.track) << " " << keyName(low.key)
                    << " without its octave";
      if (++bare >= 20) return;
    }
  }
}

// Every channel that sounds sets its volume (or expression) before its first note, so nothing plays
// at whatever level the previous piece left.
TEST_P(Composition, EveryChannelSetsItsLevelBeforeItsFirstNote) {
  std::map<int, long> firstNote, level;
  for (const SmfEvent& e : smf_.events) {
    const int kind = e.status & 0xf0, channel = e.status & 0x0f;
    if (e.status == 0xff) continue;
    if (kind == 0x90 && e.data2 > 0 && !firstNote.count(channel)) firstNote[channel] = e.tick;
    if (kind == 0xb0 && (e.data1 == 7 || e.data1 == 11) && !level.count(channel)) level[channel] = e.tick;
  }
  ASSERT_FALSE(firstNote.empty());
  for (const auto& [channel, tick] : firstNote) {
    ASSERT_TRUE(level.count(channel)) << "channel " << channel + 1 << " has no volume";
    EXPECT_LE(level[channel], tick) << "channel " << channel + 1 << " sets its volume after its first note";
  }
}

// A section starts every track at mf, so a track line without a dynamic may jump to it: each track
// line of the source says its own before its first note.
TEST_P(Composition, EveryTrackLineOfTheSourceSetsItsDynamic) {
  const std::string file = GetParam().file;
  const std::string source =
      std::string(OMOK_MUSIC_SOURCES) + "/" + file.substr(0, file.find('.')) + ".notes";
  std::ifstream in(source);
  ASSERT_TRUE(in) << source;
  const std::set<std::string> marks{"pp", "p", "mp", "mf", "f", "ff"};
  int number = 0, lines = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line.substr(0, line.find('#')));
    std::string label;
    if (!(words >> label) || label.size() < 2 || label.back() != ':') continue;
    ++lines;
    for (std::string w; words >> w;) {
      if (marks.count(w) || (w.size() > 1 && w[0] == 'v' && std::isdigit(static_cast<unsigned char>(w[1]))))
        break;
      if (w == "|") continue;
      ADD_FAILURE() << source << ":" << number << ": " << label << " plays \"" << w << "\" before a dynamic";
      break;
    }
  }
  EXPECT_GT(lines, 0) << "no track lines in " << source;
}

INSTANTIATE_TEST_SUITE_P(Generated, Composition, testing::ValuesIn(kPieces),
                         [](const testing::TestParamInfo<Expected>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace omok::test
