/*
 * Parses the text form of a piece into a score. The text is split into numbered lines of words,
 * and one pass over them handles tempo, meter, tracks, sections and play lines. Notes are first
 * kept by section and track with starts relative to the section; only when all lines are read are
 * the sections copied, in play order, to absolute positions in the score. Settings and tracks must
 * come before the first section, and a section before the line that plays it. The first mistake
 * ends parsing with an error that carries file and line.
 */
#include "NoteList.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "SourceError.h"
#include "SourceText.h"

namespace omok::music {

namespace {

// Durations are fractions of this, and so is the beat: dividing by the meter's unit gives its
// ticks.
constexpr int kWholeNote = 4 * kTicksPerQuarter;
// Added to the velocity of a note marked '>'.
constexpr int kAccent = 16;

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

// The lines that hold words, each with its number.
std::vector<Line> wordLines(std::string_view text) {
  std::vector<Line> lines;
  for (const source::SourceLine& l : source::splitLines(text)) {
    std::vector<std::string> words = source::words(l.text);
    if (!words.empty()) lines.push_back({l.number, std::move(words)});
  }
  return lines;
}

// Accepts digits only, so signs and blanks give nullopt. The limit of six digits keeps the sum far
// from overflow.
std::optional<int> toInt(const std::string& s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

const std::map<std::string, int>& dynamics() {
  static const std::map<std::string, int> table{{"pp", 36}, {"p", 50}, {"mp", 64},
                                                {"mf", 80}, {"f", 96}, {"ff", 112}};
  return table;
}

// General MIDI percussion keys by a short name.
const std::map<std::string, int>& drums() {
  static const std::map<std::string, int> table{
      {"kick", 36},     {"rim", 37},   {"snare", 38},   {"clap", 39},   {"hat", 42},    {"phat", 44},
      {"ohat", 46},     {"tomlo", 45}, {"tommid", 47},  {"tomhi", 50},  {"crash", 49},  {"ride", 51},
      {"bell", 53},     {"tamb", 54},  {"cowbell", 56}, {"cabasa", 69}, {"shaker", 70}, {"block", 76},
      {"lowblock", 77}, {"mtri", 80},  {"tri", 81}};
  return table;
}

// What one track has read so far in a section. Duration and velocity carry over from token to
// token, and across several lines of the same track, but start afresh in the next section.
struct Voice {
  std::vector<Note> notes;  // starts relative to the section
  // Where the next note starts, which is also the length so far.
  int position = 0;
  int duration = kTicksPerQuarter;  // a note without a duration takes the one before it
  int velocity = dynamics().at("mf");
};

struct Section {
  int line = 0;
  // Only tracks with a line in the section have an entry; the others stay silent while it plays.
  std::map<std::size_t, Voice> voices;  // by track index
  int length = 0;
};

std::string beatsText(int ticks, int beat) {
  std::ostringstream s;
  s << static_cast<double>(ticks) / beat << " beats";
  return s.str();
}

// For error messages: in 4/4, five quarters read "1 bars and 1 beats", while whole bars drop the
// second half.
std::string describeLength(int ticks, int bar, int beat) {
  std::string s = std::to_string(ticks / bar) + " bars";
  if (ticks % bar != 0) s += " and " + beatsText(ticks % bar, beat);
  return s;
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& file) : lines_(wordLines(text)), file_(file) {}

  // Commands take one line each except a section, where `i` jumps to its "end" line and the
  // increment below steps past it. The score is moved out at the end, so a parser runs once.
  Score run() {
    std::size_t i = 0;
    while (i < lines_.size()) {
      const Line& line = lines_[i];
      const std::string& head = line.words[0];
      if (head == "tempo") {
        tempo(line);
      } else if (head == "meter") {
        meter(line);
      } else if (head == "track") {
        track(line);
      } else if (head == "section") {
        i = section(i);
      } else if (head == "play") {
        play(line);
      } else {
        fail(line, "unknown command \"" + head + "\" (tempo, meter, track, section or play)");
      }
      ++i;
    }
    const int last = lines_.empty() ? 1 : lines_.back().number;
    if (score_.tracks.empty()) throw SourceError(file_, last, "no track");
    if (order_.empty()) throw SourceError(file_, last, "nothing to play: no play line");
    assemble();
    return std::move(score_);
  }

 private:
  [[noreturn]] void fail(const Line& line, const std::string& message) const {
    throw SourceError(file_, line.number, message);
  }

  // The range check also runs on text that is no number at all, so one message serves both cases.
  int number(const Line& line, const std::string& word, int low, int high, const std::string& what) const {
    const std::optional<int> v = toInt(word);
    if (!v || *v < low || *v > high)
      fail(line, what + " is a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not \"" + word + "\"");
    return *v;
  }

  void expectWords(const Line& line, std::size_t count, const std::string& usage) const {
    if (line.words.size() != count) fail(line, "expected \"" + usage + "\"");
  }

  // Bar checks and key lookups made while reading a section rely on the meter and the tracks, so
  // these may not change afterwards.
  void beforeMusic(const Line& line) const {
    if (!sections_.empty()) fail(line, line.words[0] + " comes before the first section");
  }

  void tempo(const Line& line) {
    expectWords(line, 2, "tempo QUARTERS_A_MINUTE");
    beforeMusic(line);
    score_.tempo = number(line, line.words[1], 20, 300, "the tempo");
  }

  void meter(const Line& line) {
    expectWords(line, 2, "meter BEATS/UNIT");
    beforeMusic(line);
    const std::string& m = line.words[1];
    const std::size_t slash = m.find('/');
    if (slash == std::string::npos) fail(line, "expected \"meter BEATS/UNIT\", as in 3/4");
    score_.beats = number(line, m.substr(0, slash), 1, 16, "the beats of a bar");
    score_.beatUnit = number(line, m.substr(slash + 1), 2, 8, "the beat's unit");
    // The range above still lets 3, 5, 6 and 7 through.
    if (score_.beatUnit != 2 && score_.beatUnit != 4 && score_.beatUnit != 8)
      fail(line, "the beat's unit is 2, 4 or 8");
  }

  void track(const Line& line) {
    // The command, name, channel and program make four words, and settings come in pairs, so the
    // count is even.
    if (line.words.size() < 4 || line.words.size() % 2 != 0)
      fail(line, "expected \"track NAME CHANNEL PROGRAM [SETTING VALUE]...\"");
    beforeMusic(line);
    Track t;
    t.name = line.words[1];
    for (const Track& other : score_.tracks)
      if (other.name == t.name) fail(line, "a second track " + t.name);
    // The text counts channels and programs from 1, the score from 0: channel 10 is stored as 9.
    t.channel = number(line, line.words[2], 1, 16, "the channel") - 1;
    // Settings belong to a channel, so two melodic tracks on one would fight over its instrument;
    // the drum channel is exempt.
    for (const Track& other : score_.tracks)
      if (other.channel == t.channel && t.channel != kDrumChannel)
        fail(line, "channel " + line.words[2] + " is " + other.name + "'s (only channel 10 is shared)");
    t.program = number(line, line.words[3], 1, 128, "the program") - 1;
    for (std::size_t w = 4; w < line.words.size(); w += 2) {
      const std::string& key = line.words[w];
      const std::string& value = line.words[w + 1];
      if (key == "volume")
        t.volume = number(line, value, 0, 127, "the volume");
      else if (key == "pan")
        t.pan = number(line, value, 0, 127, "the pan");
      else if (key == "reverb")
        t.reverb = number(line, value, 0, 127, "the reverb");
      else if (key == "chorus")
        t.chorus = number(line, value, 0, 127, "the chorus");
      else if (key == "gate")
        t.gate = number(line, value, 10, 100, "the gate");
      else
        fail(line, "unknown track setting \"" + key + "\" (volume, pan, reverb, chorus or gate)");
    }
    score_.tracks.push_back(std::move(t));
  }

  // Reads the section that starts at lines_[first]; returns the index of its "end" line.
  std::size_t section(std::size_t first) {
    const Line& head = lines_[first];
    expectWords(head, 2, "section NAME");
    const std::string name = head.words[1];
    if (sections_.count(name)) fail(head, "a second section " + name);
    Section s;
    s.line = head.number;
    for (std::size_t i = first + 1; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      if (line.words[0] == "end") {
        expectWords(line, 1, "end");
        finishSection(s, name, line);
        sections_.emplace(name, std::move(s));
        return i;
      }
      const std::string& label = line.words[0];
      // The shortest label is one character and its colon.
      if (label.size() < 2 || label.back() != ':')
        fail(line, "expected \"TRACK: NOTES...\" or \"end\" in section " + name);
      const std::size_t index = trackIndex(line, label.substr(0, label.size() - 1));
      // The first line of a track creates its voice here; a later one in the same section goes on
      // where that stopped.
      notes(line, s.voices[index], score_.tracks[index]);
    }
    // Reported at the section's head, since the reader has run to the end of the text.
    fail(head, "section " + name + " has no \"end\"");
  }

  std::size_t trackIndex(const Line& line, const std::string& name) const {
    for (std::size_t i = 0; i < score_.tracks.size(); ++i)
      if (score_.tracks[i].name == name) return i;
    fail(line, "no track " + name);
  }

  // Checks that all voices last equally long and fill whole bars, then leaves that length in the
  // section. This lets assemble place sections end to end without gaps or overlaps between tracks.
  void finishSection(Section& s, const std::string& name, const Line& end) const {
    const int bar = score_.barTicks(), beat = kWholeNote / score_.beatUnit;
    // Set as soon as a voice has any length, so it is not null once the empty section has been
    // refused.
    const std::string* longest = nullptr;
    for (const auto& [index, voice] : s.voices) {
      if (voice.position > s.length) {
        s.length = voice.position;
        longest = &score_.tracks[index].name;
      }
    }
    if (s.length == 0) fail(end, "section " + name + " is empty");
    for (const auto& [index, voice] : s.voices)
      if (voice.position != s.length)
        fail(end, "in section " + name + ", " + score_.tracks[index].name + " lasts " +
                      describeLength(voice.position, bar, beat) + " but " + *longest + " " +
                      describeLength(s.length, bar, beat));
    if (s.length % bar != 0)
      fail(end, "section " + name + " lasts " + describeLength(s.length, bar, beat) + ", not whole bars");
  }

  // "/4", "/8.", "/8t", "/2+8": a whole note divided, dotted, as a triplet, tied.
  int duration(const Line& line, const std::string& spec) const {
    int total = 0;
    std::size_t start = 0;
    // Using <= makes an empty text or a trailing '+' produce an empty part, which then fails as no
    // number instead of passing unnoticed.
    while (start <= spec.size()) {
      std::size_t end = spec.find('+', start);
      if (end == std::string::npos) end = spec.size();
      std::string part = spec.substr(start, end - start);
      bool dotted = false, triplet = false;
      if (!part.empty() && part.back() == '.')
        dotted = true, part.pop_back();
      else if (!part.empty() && part.back() == 't')
        triplet = true, part.pop_back();
      const std::optional<int> d = toInt(part);
      if (!d || (*d != 1 && *d != 2 && *d != 4 && *d != 8 && *d != 16 && *d != 32))
        fail(line, "a duration is 1, 2, 4, 8, 16 or 32, dotted (.) or triplet (t), tied with +; not \"/" +
                       spec + "\"");
      // In quarters, "4." is 1 + 1/2, "8t" is 1/2 * 2/3 = 1/3, and "2+8" adds 2 and 1/2. A part is
      // dotted or a triplet, not both: "8.t" leaves "8." behind, which is no number.
      int ticks = kWholeNote / *d;
      if (dotted) ticks += ticks / 2;
      if (triplet) ticks = ticks * 2 / 3;
      total += ticks;
      start = end + 1;
    }
    return total;
  }

  int key(const Line& line, const std::string& name, const Track& track) const {
    // Drums are looked up first because names such as "bell" or "crash" also begin with a note
    // letter.
    if (const auto drum = drums().find(name); drum != drums().end()) {
      if (track.channel != kDrumChannel)
        fail(line, "drum \"" + name + "\" on " + track.name + ", not channel 10");
      return drum->second;
    }
    if (name.size() > 1 && name[0] == 'n' && toInt(name.substr(1)))
      return number(line, name.substr(1), 0, 127, "a key number");
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.empty() || name[0] < 'a' || name[0] > 'g')
      fail(line, "\"" + name + "\" is no note: a pitch such as c4, f#3 or bb2, a drum or nKEY");
    // Only the second character can be an accidental, so "bb2" is the note b lowered by one: 11 -
    // 1 = 10, and 12 * 3 + 10 gives key 46.
    int semitone = semitones[name[0] - 'a'];
    std::size_t at = 1;
    if (at < name.size() && name[at] == '#')
      ++semitone, ++at;
    else if (at < name.size() && name[at] == 'b')
      --semitone, ++at;
    const std::optional<int> octave = toInt(name.substr(at));
    if (!octave || *octave > 9)
      fail(line, "\"" + name + "\" is no note: a pitch such as c4, f#3 or bb2, a drum or nKEY");
    // c4 is 12 * 5 + 0 = 60. The semitone may step outside its octave: cb4 is 59, the same key as
    // b3. g9 is 127, the highest key, so g#9 is refused.
    const int k = 12 * (*octave + 1) + semitone;
    if (k < 0 || k > 127) fail(line, "\"" + name + "\" is outside the MIDI keys");
    return k;
  }

  // Joins the words of a chord "[c4 e4 g4]/2" that blanks split.
  static std::vector<std::string> tokens(const Line& line) {
    std::vector<std::string> out;
    // Starts at 1 to leave out the track label.
    for (std::size_t w = 1; w < line.words.size(); ++w) {
      const std::string& word = line.words[w];
      // A word is joined on while the last token opens a bracket that has not closed, so "[c4",
      // "e4" and "g4]/2" become one token again.
      if (!out.empty() && out.back()[0] == '[' && out.back().find(']') == std::string::npos)
        out.back() += " " + word;
      else
        out.push_back(word);
    }
    return out;
  }

  // Sorts out bar lines, dynamics and velocities first, which take no time, then reads what is
  // left as a note, chord or rest. Advancing the position is what keeps the voice in step.
  void notes(const Line& line, Voice& voice, const Track& track) const {
    const int bar = score_.barTicks();
    for (std::string token : tokens(line)) {
      if (token == "|") {
        // A bar line adds nothing to the music; it only checks that the notes before it fill whole
        // bars.
        if (voice.position % bar != 0)
          fail(line, "bar line in " + track.name + " falls " +
                         beatsText(voice.position % bar, kWholeNote / score_.beatUnit) + " into a bar");
        continue;
      }
      // A lone "f" or "p" is a dynamic. This cannot hide a note, as a pitch needs its octave.
      if (const auto d = dynamics().find(token); d != dynamics().end()) {
        voice.velocity = d->second;
        continue;
      }
      if (token.size() > 1 && token[0] == 'v' && toInt(token.substr(1))) {
        voice.velocity = number(line, token.substr(1), 1, 127, "a velocity");
        continue;
      }
      int velocity = voice.velocity;
      // The accent comes last, as in "c4/8>", and must be removed before the duration is read. It
      // affects this token only: after ff, 112 + 16 is capped at 127, and the next note is back at
      // 112.
      if (token.back() == '>') {
        velocity = std::min(127, velocity + kAccent);
        token.pop_back();
      }
      std::string pitches = token;
      if (const std::size_t slash = token.rfind('/'); slash != std::string::npos) {
        // Stored in the voice, so following tokens without a slash repeat it, even when this one
        // is a rest.
        voice.duration = duration(line, token.substr(slash + 1));
        pitches = token.substr(0, slash);
      }
      std::vector<std::string> names;
      if (!pitches.empty() && pitches[0] == '[') {
        if (pitches.back() != ']') fail(line, "a chord is \"[PITCH PITCH...]\", not \"" + pitches + "\"");
        std::istringstream in(pitches.substr(1, pitches.size() - 2));
        for (std::string p; in >> p;) names.push_back(p);
        if (names.empty()) fail(line, "an empty chord");
      } else {
        names.push_back(pitches);
      }
      // A rest moves time on without adding a note. Inside a larger chord "r" is not accepted, as
      // it reaches key() and fails there.
      if (names.size() == 1 && names[0] == "r") {
        voice.position += voice.duration;
        continue;
      }
      std::vector<int> keys;
      for (const std::string& n : names) {
        const int k = key(line, n, track);
        // Compares key numbers rather than spellings, so c#4 and db4, both 61, count as the same
        // key.
        if (std::find(keys.begin(), keys.end(), k) != keys.end())
          fail(line, "the chord \"" + pitches + "\" holds a key twice");
        keys.push_back(k);
      }
      // The gate shortens the sound, not the step: at 50 a note is held for half its duration, and
      // the next one still starts after all of it. At least one tick remains, so a note always
      // ends after it starts.
      const int held = std::max(1, voice.duration * track.gate / 100);
      for (int k : keys) voice.notes.push_back({voice.position, held, k, velocity});
      voice.position += voice.duration;
    }
  }

  void play(const Line& line) {
    if (line.words.size() < 2) fail(line, "expected \"play SECTION...\"");
    for (std::size_t w = 1; w < line.words.size(); ++w) {
      // Checking here means that assemble can look up each name without failing.
      if (!sections_.count(line.words[w]))
        fail(line, "no section " + line.words[w] + " (a section is defined before it is played)");
      order_.push_back(line.words[w]);
    }
  }

  // Each note is copied before it is shifted, so the section keeps its relative starts and can be
  // played again. Playing a four-bar section twice puts its second copy four bars later and makes
  // the score eight bars long.
  void assemble() {
    int at = 0;
    for (const std::string& name : order_) {
      const Section& s = sections_.at(name);
      for (const auto& [index, voice] : s.voices)
        for (Note n : voice.notes) {
          n.start += at;
          score_.tracks[index].notes.push_back(n);
        }
      // Advances by the section's length even for tracks that have no notes in it, which keeps
      // them aligned.
      at += s.length;
    }
    score_.length = at;
  }

  std::vector<Line> lines_;
  std::string file_;
  Score score_;
  // Filled only when a section's "end" has been read and its lengths checked.
  std::map<std::string, Section> sections_;
  // Section names in playing order, repeats included, gathered over all play lines.
  std::vector<std::string> order_;
};

}  // namespace

Score parseNoteList(std::string_view text, const std::string& file) {
  return Parser(text, file).run();
}

}  // namespace omok::music
