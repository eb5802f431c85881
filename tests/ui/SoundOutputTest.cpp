#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MidiFixture.h"
#include "SynthFixture.h"
#include "ui/sound/AlsaOutput.h"
#include "ui/sound/Music.h"
#include "ui/sound/MusicSynth.h"
#include "ui/sound/PulseOutput.h"
#include "ui/sound/SoundStream.h"

namespace omok {
namespace {

using test::largestDifference;
using test::midiFile;
using test::peak;
using test::render;

constexpr int kRate = MusicSynth::kRate;
constexpr int kChannels = MusicSynth::kChannels;

// One bar of 4/4 (two seconds): a beat's rest, then strings held to the bar line, with all the
// reverb a channel takes, so that the bar rings on past its end.
std::vector<std::pair<int, std::string>> bar() {
  using namespace std::string_literals;
  return {{0, "\xc0\x30"s}, {0, "\xb0\x5b\x7f"s}, {96, "\x90\x3c\x64"s}, {288, "\x80\x3c\x40"s}};
}

constexpr double kBarSeconds = 2.0;

// Samples from `from` to `to` seconds.
std::vector<float> span(const std::vector<float>& v, double from, double to) {
  return {v.begin() + static_cast<long>(from * kRate) * kChannels,
          v.begin() + static_cast<long>(to * kRate) * kChannels};
}

double rms(const std::vector<float>& v) {
  double sum = 0;
  for (float s : v) sum += double(s) * s;
  return v.empty() ? 0 : std::sqrt(sum / double(v.size()));
}

std::unique_ptr<MusicSynth> synthOrSkip() {
  std::string why;
  auto synth = MusicSynth::create(Music::kSoundfont, midiFile(bar()), why);
  EXPECT_TRUE(synth || !test::haveSoundfont()) << why;
  return synth;
}

TEST(MusicSynth, TheLoopCarriesTheLastBarsTailOverTheSeamAsOneLongRenderDoes) {
  // Two fresh synthesisers: the effects' own modulation makes every render depend on all before it.
  auto continuous = synthOrSkip(), looping = synthOrSkip();
  if (!continuous || !looping) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  std::vector<std::pair<int, std::string>> twice = bar();
  for (auto event : bar()) twice.push_back(event);
  ASSERT_TRUE(continuous->start(midiFile(twice)));
  ASSERT_TRUE(looping->start(midiFile(bar())));
  const std::vector<float> once = render(*continuous, 2 * kBarSeconds);
  const std::vector<float> looped = render(*looping, 2 * kBarSeconds);

  EXPECT_LT(largestDifference(span(looped, 0, kBarSeconds), span(once, 0, kBarSeconds)), 1e-6);
  // The beat's rest after the seam holds only what rings on from the bar before it.
  const double seam = kBarSeconds, nextNote = kBarSeconds + 0.5;
  const std::vector<float> tail = span(once, seam, nextNote - 0.01);
  EXPECT_GT(rms(tail), 1e-2) << "the bar leaves no tail to carry";
  EXPECT_LT(largestDifference(span(looped, seam, nextNote - 0.01), tail), 1e-4);
  // And the second pass plays as the first did.
  EXPECT_GT(rms(span(looped, nextNote, 2 * kBarSeconds)), 0.5 * rms(span(once, nextNote, 2 * kBarSeconds)));
}

TEST(MusicSynth, ANewPieceStartsOnASilentSynthesiser) {
  auto synth = synthOrSkip();
  if (!synth) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  ASSERT_TRUE(synth->start(midiFile(bar())));
  const std::vector<float> first = render(*synth, kBarSeconds + 0.2);  // the tail rings
  ASSERT_GT(rms(span(first, kBarSeconds, kBarSeconds + 0.2)), 1e-2);
  ASSERT_TRUE(synth->start(midiFile(bar())));
  // The new piece's opening rest: nothing of the old one but a trace far below hearing.
  EXPECT_LT(peak(render(*synth, 0.45)), 1e-4);
  synth->clear();
  EXPECT_FALSE(synth->hasPiece());
  EXPECT_LT(peak(render(*synth, 0.1)), 1e-4);
}

TEST(MusicSynth, APiecePlayedOnceFinishesWhenItsLastNotesHaveRungOutAndALoopNever) {
  auto once = synthOrSkip(), looping = synthOrSkip();
  if (!once || !looping) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  ASSERT_TRUE(once->start(midiFile(bar()), MusicSynth::Repeat::Once));
  ASSERT_TRUE(looping->start(midiFile(bar()), MusicSynth::Repeat::Loop));
  render(*once, kBarSeconds + 0.05);
  EXPECT_FALSE(once->finished()) << "the bar's release still rings";
  EXPECT_GT(rms(render(*once, 0.1)), 1e-3);
  double rungOut = 0;
  for (; rungOut < 10 && !once->finished(); rungOut += 0.05) render(*once, 0.05);
  EXPECT_TRUE(once->finished());
  EXPECT_LT(rungOut, 5) << "a release takes seconds at most";
  render(*looping, 3 * kBarSeconds);
  EXPECT_FALSE(looping->finished());
}

// A render that counts what it was asked for and plays a quiet tone.
struct Counter {
  std::atomic<std::size_t> frames = 0;
  std::atomic<int> calls = 0;
  int callsInTheSecond = 0;  // the requests over framesInASecond's second
  // The frames asked for over a second, from the first request after the stream's first fill.
  std::size_t framesInASecond() {
    const int filled = calls;
    for (int i = 0; i < 500 && calls == filled; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::size_t from = frames;
    const int firstCall = calls;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    callsInTheSecond = calls - firstCall;
    return frames - from;
  }
  RenderSound render() {
    return [this](float* out, std::size_t n) {
      for (std::size_t i = 0; i < n * kChannels; ++i) out[i] = 0.05f * std::sin(float(i) * 0.03f);
      frames += n;
      ++calls;
    };
  }
};

TEST(SoundOutput, TheAlsaStreamHoldsAQuarterOfItsBufferPerPeriod) {
  Counter counter;
  std::string why;
  auto stream = openAlsaStream("null", counter.render(), why);  // ALSA's own sink, no hardware
  ASSERT_TRUE(stream) << why;
  EXPECT_STREQ(stream->driver(), "alsa");
  EXPECT_NEAR(stream->buffering().bufferMs, kBufferMs, 2);
  EXPECT_NEAR(stream->buffering().requestMs, kRequestMs, 2);
  for (int i = 0; i < 200 && counter.calls < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stream.reset();
  EXPECT_GE(counter.calls, 3);
  EXPECT_EQ(counter.frames % (kRate * kRequestMs / 1000), 0u) << "whole periods";
}

TEST(SoundOutput, AnAbsentDeviceSaysWhy) {
  Counter counter;
  std::string why;
  EXPECT_FALSE(openAlsaStream("omok_no_such_device", counter.render(), why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(counter.calls, 0);
}

const StreamLabel kTestLabel{"omok test", "omok.test", "omok-test", "game", "tone"};

// A sound server that takes connections and never answers them, as a stopped one does; the
// clients of this process are sent to it while it lives.
class HungServer {
 public:
  HungServer() {
    const std::string path = QFile::encodeName(dir_.filePath("native")).toStdString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, 16), 0);
    if (const char* old = std::getenv("PULSE_SERVER")) previous_ = old;
    ::setenv("PULSE_SERVER", ("unix:" + path).c_str(), 1);
  }
  ~HungServer() {
    if (previous_)
      ::setenv("PULSE_SERVER", previous_->c_str(), 1);
    else
      ::unsetenv("PULSE_SERVER");
    ::close(fd_);
  }
  HungServer(const HungServer&) = delete;
  HungServer& operator=(const HungServer&) = delete;

 private:
  QTemporaryDir dir_;
  int fd_ = -1;
  std::optional<std::string> previous_;
};

TEST(SoundOutput, AServerThatDoesNotAnswerIsGivenUpWithinMomentsAndAnAbandonedOpenAtOnce) {
  HungServer server;
  ::alarm(30);  // an open that waits for ever ends the test instead of hanging it
  Counter counter;
  struct Case {
    const char* name;
    int abandonAfterMs;  // -1: never
    int atMostMs;
  };
  for (const Case c : {Case{"left unanswered", -1, kServerAnswerMs + 1000}, Case{"abandoned", 100, 400}}) {
    SCOPED_TRACE(c.name);
    QElapsedTimer t;
    t.start();
    const StreamEvents events{
        .abandon = [&] { return c.abandonAfterMs >= 0 && t.elapsed() >= c.abandonAfterMs; }, .lost = {}};
    std::string why;
    bool hung = false;
    EXPECT_FALSE(openPulseStream(kTestLabel, counter.render(), why, events, &hung));
    EXPECT_LT(t.elapsed(), c.atMostMs);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(hung, c.abandonAfterMs < 0);
  }
  // Nor is the sound card tried: its default device leads to the same server.
  std::string why;
  bool hung = false;
  EXPECT_FALSE(openSoundStream(kTestLabel, counter.render(), why, {}, &hung));
  EXPECT_TRUE(hung);
  EXPECT_EQ(why.find("sound device"), std::string::npos) << why;
  EXPECT_EQ(counter.calls, 0);
  ::alarm(0);
}

// A player waiting on that server ends as soon as it is told to.
TEST(SoundOutput, APlayerWaitingOnAServerThatDoesNotAnswerEndsAtOnce) {
  if (!test::haveSoundfont()) GTEST_SKIP() << "no soundfont " << Music::kSoundfont;
  HungServer server;
  QTemporaryDir dir;
  QFile file(dir.filePath("tune.mid"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(midiFile(bar())));
  file.close();
  ::alarm(30);
  testing::internal::CaptureStderr();
  for (int waitMs : {50, 300, kServerAnswerMs + 500}) {
    SCOPED_TRACE(waitMs);
    auto music = std::make_unique<Music>(dir.path(), test::linkedBackend);
    ASSERT_TRUE(music->play("tune.mid"));
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    EXPECT_NE(music->state(), Music::State::Sounding);
    QElapsedTimer t;
    t.start();
    music.reset();
    EXPECT_LT(t.elapsed(), 250);
  }
  testing::internal::GetCapturedStderr();
  ::alarm(0);
}

// The tests below need a sound server. Run by package.music_mixer against a private one (which
// sets OMOK_TEST_SOUND_SERVER); skipped when none answers otherwise.

std::unique_ptr<SoundStream> serverStream(RenderSound render, std::string& why) {
  auto stream = openPulseStream(kTestLabel, std::move(render), why);
  if (!stream && std::getenv("OMOK_TEST_SOUND_SERVER") != nullptr)
    ADD_FAILURE() << "the test's sound server does not answer: " << why;
  return stream;
}

// Skips the test when no sound server answers a first stream.
class SoundServer : public testing::Test {
 protected:
  void SetUp() override {
    Counter probe;
    std::string why;
    if (!serverStream(probe.render(), why)) GTEST_SKIP() << "no sound server: " << why;
  }
};

TEST_F(SoundServer, TheStreamKeepsAFractionOfASecondQueuedAndIsPacedByTheServer) {
  Counter counter;
  std::string why;
  auto stream = serverStream(counter.render(), why);
  ASSERT_TRUE(stream) << why;
  EXPECT_STREQ(stream->driver(), "pulseaudio");
  const Buffering b = stream->buffering();
  EXPECT_GE(b.bufferMs, 50);
  EXPECT_LE(b.bufferMs, 100);
  EXPECT_GE(b.requestMs, 10);
  EXPECT_LT(2 * b.requestMs, b.bufferMs) << "else the server's own buffer shrinks to nothing";
  const std::size_t played = counter.framesInASecond();
  stream.reset();
  // Real time, give or take a buffer and a loaded machine: never racing ahead, never starved.
  EXPECT_GT(played, kRate / 2u);
  EXPECT_LT(played, 2u * kRate);
  // Both sides sleep between requests: about a dozen a second, where a stream of a millisecond's
  // buffer is asked over a thousand times.
  EXPECT_LE(counter.callsInTheSecond, 40);
  const int calls = counter.calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(counter.calls, calls) << "rendering after the stream closed";
}

TEST_F(SoundServer, AlsaThroughTheServersPluginIsPacedToo) {
  Counter counter;
  std::string why;
  auto stream = openAlsaStream("pulse", counter.render(), why);
  ASSERT_TRUE(stream) << why;
  EXPECT_GE(stream->buffering().bufferMs, 50);
  EXPECT_LE(stream->buffering().bufferMs, 100);
  const std::size_t played = counter.framesInASecond();
  stream.reset();
  EXPECT_GT(played, kRate / 2u);
  EXPECT_LT(played, 2u * kRate);
}

TEST_F(SoundServer, TheServerComesBeforeTheSoundCard) {
  Counter counter;
  std::string why;
  auto stream = openSoundStream(kTestLabel, counter.render(), why);
  ASSERT_TRUE(stream) << why;
  EXPECT_STREQ(stream->driver(), "pulseaudio");
}

TEST_F(SoundServer, AnEffectLetsItsStreamGoOnceItHasRungOut) {
  QTemporaryDir dir;
  QFile file(dir.filePath("chime.mid"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(midiFile(bar())));
  file.close();
  Music effect(dir.path(), test::linkedBackend);
  ASSERT_TRUE(effect.play("chime.mid", Music::Repeat::Once));
  for (int i = 0; i < 2000 && effect.state() == Music::State::Starting; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(effect.state(), Music::State::Sounding);
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kBarSeconds * 1000)));
  EXPECT_TRUE(effect.playing()) << "stopped before its release rang out";
  // Else the stream would render silence, and wake the server, for as long as the screen lasts.
  for (int i = 0; i < 1000 && effect.playing(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(effect.state(), Music::State::Stopped);
}

}  // namespace
}  // namespace omok
