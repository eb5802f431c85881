/*
 * Checks how Music accepts, refuses, starts, stops and resumes pieces. play() judges the file
 * within the call and returns at once, while the state settles later, so the tests poll state()
 * through settled() or reaches(). Most of them use the linked backend, whose outcome depends on
 * the machine's soundfont and sound output; the last one uses ComingAndGoing, whose output the
 * test takes away and gives back. Standard error is captured around the calls because the number
 * and wording of the messages are part of what is checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "MidiFixture.h"
#include "SynthFixture.h"
#include "ui/sound/Music.h"

namespace omok {
namespace {

using test::haveSoundfont;

// Returns nothing because ASSERT_TRUE needs a void function. The file is closed on return, so its
// bytes are there for the next reader.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// One note, then the end of the track.
QByteArray tinyMidi() {
  return QByteArray::fromStdString(test::midiFile({{0, "\x90\x3c\x64"}, {96, "\x80\x3c\x40"}}));
}

int lines(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Waits until the piece has started or failed to; Starting when it never settles.
Music::State settled(const Music& music) {
  // Gives up after 20 seconds, so a start that hangs fails the caller's comparison instead of
  // blocking the run.
  QElapsedTimer t;
  t.start();
  while (music.state() == Music::State::Starting && t.elapsed() < 20000)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return music.state();
}

TEST(Music, AMissingFileIsSilentAndSaysSoOnce) {
  QTemporaryDir dir;
  Music music(dir.path(), test::linkedBackend);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(music.play("absent1.mid"));
  // Differs from the first name only in case and adds no line: both count as the same missing
  // file.
  EXPECT_FALSE(music.play("ABSENT1.MID"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(lines(err), 1) << err;
  EXPECT_NE(err.find("absent1.mid"), std::string::npos) << err;
}

// Playing the file fails within a short time, with one line on standard error that says what
// is wrong with it.
void refusedAtOnce(const QTemporaryDir& dir, const char* name, const std::string& reason) {
  Music music(dir.path(), test::linkedBackend);
  QElapsedTimer t;
  t.start();
  testing::internal::CaptureStderr();
  // The refusal has to come from play() itself, not from a later change of state.
  EXPECT_FALSE(music.play(name));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(lines(err), 1) << err;
  // Compares the whole output, so the file name, the reason and the line end must all match
  // exactly.
  EXPECT_EQ(err,
            "omok: music: \"" + std::string(name) + "\" cannot be played (" + reason + "); staying silent\n");
}

TEST(Music, BrokenFilesAreRefusedWithinAShortTimeSayingWhatIsWrong) {
  QTemporaryDir dir;
  // 34 bytes: 14 of file header, 8 of track heading and 12 of events. Index 9 is therefore the low
  // byte of the format, 11 that of the track count, 12 the high byte of the time division, and 23
  // the status byte of the first event, after its delta at 22.
  const QByteArray good = tinyMidi();
  QByteArray missingTrack = good;
  missingTrack[11] = 2;  // the header names a second track that is not there
  QByteArray smpte = good;
  smpte[12] = static_cast<char>(0xe7);  // 25 frames a second
  QByteArray format2 = good;
  format2[9] = 2;
  QByteArray noNotes = good;
  noNotes[23] = static_cast<char>(0x80);  // the note's start made an end
  QByteArray systemEvent = good;
  systemEvent[23] = static_cast<char>(0xf2);
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  // The cuts follow from those sizes: 14 bytes leave the header alone, 10 end inside it, and 28
  // keep 6 of the 12 event bytes that the track heading announces.
  const std::vector<Case> cases{
      {"empty.mid", "", "it is empty"},
      {"text.mid", "not a midi file at all", "it is no MIDI file"},
      {"header.mid", good.left(14), "it ends before its track 1 of 1"},  // a header and no track
      {"short.mid", good.left(10), "its header is cut short"},
      {"cut.mid", good.left(good.size() - 6), "its track 1 is cut short"},
      {"missing.mid", missingTrack, "it ends before its track 2 of 2"},
      {"smpte.mid", smpte, "it counts its time in SMPTE frames, which the player does not"},
      {"format2.mid", format2, "it is of MIDI format 2, which the player does not play"},
      {"silent.mid", noNotes, "it has no notes to play"},
      {"system.mid", systemEvent, "its track 1 holds a kind of event the player does not know"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.filePath(c.name), c.bytes);
    // playable() and play() must agree on each file.
    EXPECT_FALSE(Music::playable(dir.filePath(c.name)));
    refusedAtOnce(dir, c.name, c.reason);
  }
}

TEST(Music, EveryPieceOfTheGameIsPlayable) {
  const QDir assets(QStringLiteral(OMOK_TEST_ASSETS));
  const QStringList pieces = assets.entryList({QStringLiteral("*.mid")}, QDir::Files);
  // Without this an empty or wrong folder would pass, as the loop would check nothing.
  ASSERT_FALSE(pieces.isEmpty());
  for (const QString& piece : pieces)
    EXPECT_TRUE(Music::playable(assets.filePath(piece))) << piece.toStdString();
}

// Files that are no regular file or never end: never opened for reading, never read to the end.
TEST(Music, AFifoOrADeviceIsRefusedAtOnce) {
  QTemporaryDir dir;
  const std::string base = QFile::encodeName(dir.path()).toStdString();
  // Opening a FIFO for reading normally blocks until something opens it for writing, which nothing
  // does here.
  ASSERT_EQ(::mkfifo((base + "/fifo.mid").c_str(), 0644), 0);
  // The link leads to a device that yields zeros without end, so the check has to look at the
  // link's target.
  ASSERT_EQ(::symlink("/dev/zero", (base + "/zero.mid").c_str()), 0);
  // Starts with a playable piece, so only the size can be the reason: 5 << 20 is 5,242,880 bytes
  // of padding, above the limit of 4 MB.
  writeFile(dir.filePath("huge.mid"), tinyMidi() + QByteArray(5 << 20, '\0'));
  ::alarm(30);  // a read that blocks ends the test instead of hanging it
  for (const auto& [name, reason] :
       {std::pair{"fifo.mid", "it is no regular file"}, std::pair{"zero.mid", "it is no regular file"},
        std::pair{"huge.mid", "it is larger than 4 MB"}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Music::playable(dir.filePath(name)));
    refusedAtOnce(dir, name, reason);
  }
  ::alarm(0);
}

TEST(Music, ABrokenFileStopsWhatPlayedBefore) {
  QTemporaryDir dir;
  writeFile(dir.filePath("tune.mid"), tinyMidi());
  writeFile(dir.filePath("bad.mid"), "MThd");
  Music music(dir.path(), test::linkedBackend);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(music.play("tune.mid"));
  // Four bytes are too few for a header. The refused call still ends the earlier tune, and the
  // state settles as Stopped, not Silent.
  EXPECT_FALSE(music.play("bad.mid"));
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(settled(music), Music::State::Stopped);
  // Thrown away: besides the refusal, the first tune may or may not have reported a missing
  // output.
  testing::internal::GetCapturedStderr();
}

TEST(Music, APlayableFileSoundsOrTellsWhyNotInOneLine) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Tune.MID"), tinyMidi());
  EXPECT_TRUE(Music::playable(dir.filePath("Tune.MID")));
  Music music(dir.path(), test::linkedBackend);
  testing::internal::CaptureStderr();
  // The file on disk is "Tune.MID", so the name is looked up without regard to case.
  EXPECT_TRUE(music.play("tune.mid"));
  EXPECT_TRUE(music.playing());  // at once, before the synthesiser is ready
  const Music::State first = settled(music);
  EXPECT_TRUE(music.play("tune.mid"));  // again from the start
  const Music::State second = settled(music);
  const std::string err = testing::internal::GetCapturedStderr();
  // Both plays meet the same machine, so they must end alike; in the silent case the second adds
  // no further line.
  EXPECT_EQ(first, second);
  if (first == Music::State::Sounding) {
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(err, "");
    EXPECT_TRUE(Music::soundOutput() == "pulseaudio" || Music::soundOutput() == "alsa")
        << Music::soundOutput();
  } else {
    ASSERT_EQ(first, Music::State::Silent);
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(lines(err), 1) << err;  // neither the library nor ALSA add their own lines
    // The soundfont comes first: without one, that is the reason given, whether or not there is an
    // output.
    const char* why = haveSoundfont() ? "no sound server or sound device" : "cannot load the soundfont";
    EXPECT_EQ(Music::soundOutput(), "");
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
  music.stop();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(settled(music), Music::State::Stopped);
}

TEST(Music, StopOrDestructionWhileLoadingIsSafe) {
  QTemporaryDir dir;
  writeFile(dir.filePath("tune.mid"), tinyMidi());
  testing::internal::CaptureStderr();
  {
    Music music(dir.path(), test::linkedBackend);
    ASSERT_TRUE(music.play("tune.mid"));
    music.stop();  // the soundfont is most likely still loading
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(settled(music), Music::State::Stopped);  // the stop wins over the earlier play
    EXPECT_TRUE(music.play("tune.mid"));
    EXPECT_TRUE(music.playing());
  }
  // Each round destroys the object right after play(), with no wait for the start to settle.
  // Several rounds give the timing a chance to vary.
  for (int i = 0; i < 3; ++i) {
    Music music(dir.path(), test::linkedBackend);
    ASSERT_TRUE(music.play("tune.mid"));
  }  // destroyed while loading
  {
    Music music(dir.path(), test::linkedBackend);
    ASSERT_TRUE(music.play("tune.mid"));
    // A short pause lets the start get under way, so that the stop meets it at another point than
    // above. Of the quick calls that follow, the last one decides the state.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    music.stop();
    ASSERT_TRUE(music.play("tune.mid"));
    music.stop();
    EXPECT_EQ(settled(music), Music::State::Stopped);
  }
  testing::internal::GetCapturedStderr();
}

// An output that comes and goes as the test says: each stream it opens can be lost, as a sound
// server that ends loses them, and no stream opens while it is away.
class ComingAndGoing final : public SoundBackend {
 public:
  // Never finishes and renders silence, so a piece lasts until the test ends it. It claims to
  // cover whatever piece it is asked about.
  class Synth final : public Synthesiser {
   public:
    bool start(std::string_view, bool) override { return true; }
    void clear() override {}
    bool finished() const override { return false; }
    bool covers(std::string_view) const override { return true; }
    // Two floats for each frame: 256 frames fill 512 values.
    void render(float* out, std::size_t frames) override { std::fill(out, out + 2 * frames, 0.0f); }
  };
  class Stream final : public SoundStream {
   public:
    explicit Stream(ComingAndGoing& output) : output_(output) {}
    // Drops the callback, so a later end() finds nothing to call. A stream must go before the next
    // one opens, or it would clear the newer stream's callback.
    ~Stream() override {
      std::lock_guard lock(output_.mutex_);
      output_.lost_ = {};
    }
    const char* driver() const override { return "pulseaudio"; }
    Buffering buffering() const override { return {}; }

   private:
    // Not owned: the backend must outlive its streams.
    ComingAndGoing& output_;
  };

  std::unique_ptr<Synthesiser> synthesiser(const char*, const std::vector<std::string_view>&,
                                           std::string&) override {
    return std::make_unique<Synth>();
  }
  std::unique_ptr<SoundStream> stream(const StreamLabel&, RenderSound, std::string& why,
                                      const StreamEvents& events, bool* hung, Buffering) override {
    std::lock_guard lock(mutex_);
    // Counted before the check below, so refused tries count as well; opened_ counts the successes
    // alone. The difference shows that someone keeps trying while the output is away.
    ++attempts_;
    if (hung != nullptr) *hung = false;
    if (!there_) {
      why = "sound server: Connection refused; sound device: none";
      return nullptr;
    }
    lost_ = events.lost;
    ++opened_;
    return std::make_unique<Stream>(*this);
  }

  // The server ends: the open stream is lost, on a thread of its own as a stream's is.
  void end() {
    // The callback is taken out under the lock but called after its release, because it may lead
    // to the stream's destructor, which locks the same mutex. The exchange leaves lost_ empty, so
    // a second end() does not report the same loss again.
    std::function<void()> lost;
    {
      std::lock_guard lock(mutex_);
      there_ = false;
      lost = std::exchange(lost_, {});
    }
    // Joined, so the callback has returned before end() does.
    if (lost) std::thread(lost).join();
  }
  // Tells nobody: Music has to find out by trying to open a stream again.
  void comeBack() {
    std::lock_guard lock(mutex_);
    there_ = true;
  }
  int attempts() {
    std::lock_guard lock(mutex_);
    return attempts_;
  }
  int opened() {
    std::lock_guard lock(mutex_);
    return opened_;
  }

 private:
  // Guards the fields below, which the test reads and changes while streams may open or close on
  // other threads.
  std::mutex mutex_;
  bool there_ = true;
  std::function<void()> lost_;
  int attempts_ = 0, opened_ = 0;
};

// Waits up to `ms` for `state`.
bool reaches(const Music& music, Music::State state, int ms) {
  // Unlike settled(), waits for one given state, whatever others come in between. The state is
  // read once more at the end, so a change at the last moment still counts.
  QElapsedTimer t;
  t.start();
  while (music.state() != state && t.elapsed() < ms)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return music.state() == state;
}

TEST(Music, WhenTheOutputGoesOneLineSaysSoAndThePieceSoundsAgainOnceItIsBack) {
  QTemporaryDir dir;
  writeFile(dir.filePath("tune.mid"), tinyMidi());
  // Declared before music, so it is destroyed after it; the lambda hands out a plain pointer to
  // it.
  ComingAndGoing output;
  Music music(dir.path(), [&output](std::string&) { return &output; });
  testing::internal::CaptureStderr();
  ASSERT_TRUE(music.play("tune.mid"));
  ASSERT_TRUE(reaches(music, Music::State::Sounding, 5000));
  output.end();
  EXPECT_TRUE(reaches(music, Music::State::Silent, 2000));
  // Taken once the loss has been noticed. Within the next 2.5 seconds there must be further tries,
  // yet opened() stays at 1 because the output refuses them.
  const int tries = output.attempts();
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_GT(output.attempts(), tries) << "nobody looks whether it is back";
  EXPECT_EQ(output.opened(), 1);
  output.comeBack();
  // No play() is called in between: the piece comes back by itself, on a second stream.
  EXPECT_TRUE(reaches(music, Music::State::Sounding, 3000));
  EXPECT_EQ(output.opened(), 2);
  // Gone again, and a newer piece starts meanwhile: it waits as well.
  output.end();
  EXPECT_TRUE(reaches(music, Music::State::Silent, 2000));
  // True although the output is away, since play() answers for the file and not for the sound.
  ASSERT_TRUE(music.play("tune.mid"));
  EXPECT_TRUE(reaches(music, Music::State::Silent, 2000));
  output.comeBack();
  EXPECT_TRUE(reaches(music, Music::State::Sounding, 3000));
  const std::string err = testing::internal::GetCapturedStderr();
  // Two losses give two lines. The failed tries and the piece started meanwhile add none.
  EXPECT_EQ(lines(err), 2) << "one line for each time it went: " << err;
  EXPECT_NE(err.find("the sound output has gone"), std::string::npos) << err;
  // Stopped, nothing waits any more.
  music.stop();
  // The output goes away after the stop, so the state must stay Stopped instead of turning Silent.
  output.end();
  EXPECT_TRUE(reaches(music, Music::State::Stopped, 2000));
  const int stoppedTries = output.attempts();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // An unchanged count over 1.5 seconds shows that the stop also ended the search for the output.
  EXPECT_EQ(output.attempts(), stoppedTries);
}

}  // namespace
}  // namespace omok
