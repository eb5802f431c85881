#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace omok {

// What every output plays and every synthesiser renders: 44.1 kHz, frames interleaved left, right.
constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;

// Fills `frames` frames of interleaved stereo float samples at 44.1 kHz. Called on the
// stream's own thread.
using RenderSound = std::function<void(float* interleaved, std::size_t frames)>;

// What the system mixer shows for the stream.
struct StreamLabel {
  std::string application;  // the program's name
  std::string applicationId;
  std::string iconName;   // the desktop entry's icon
  std::string role;       // what kind of sound: "game", "music", ...
  std::string mediaName;  // what plays
};

// How much sound waits in the output, and how much it asks for at a time: together they say how
// often both sides wake.
struct Buffering {
  int bufferMs = 0;
  int requestMs = 0;
};

// An open output, pulling sound through its RenderSound on a thread of its own until destroyed.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // "pulseaudio" (a sound server, PipeWire included) or "alsa".
  virtual const char* driver() const = 0;
  virtual Buffering buffering() const = 0;
};

// The total buffer asked for: long enough that both sides sleep between requests, short enough
// that a switch of screens is heard at once.
constexpr int kBufferMs = 100;
// The sound card's period without a server; the server sizes its requests itself.
constexpr int kRequestMs = 25;
// The smallest request the server may make. It sleeps for the buffer less two of them, so a
// small one lets it sleep most of the buffer and then ask for all it played at once; 20 ms stay
// between its request and an empty buffer, far more than rendering what it asks for takes.
constexpr int kServerMinRequestMs = 10;
// What the server then asks for at a time.
constexpr int kServerRequestMs = kBufferMs - 2 * kServerMinRequestMs;
// What the music asks of a sound server: the buffer, and the smallest request.
constexpr Buffering kMusicBuffering{kBufferMs, kServerMinRequestMs};

// What an opener tells an output and hears from it: `abandon` says, while the output waits on a
// server, that nobody wants the stream any more (a newer piece, or the game ends); `lost` is
// called once, on the stream's thread, when the stream has gone (its server ended, the device
// went away).
struct StreamEvents {
  std::function<bool()> abandon;
  std::function<void()> lost;
};

// How long an open waits for a server that took the connection but does not answer.
constexpr int kServerAnswerMs = 2000;
// How often an open that waits looks whether it is abandoned.
constexpr int kAbandonCheckMs = 20;

// The desktop's sound server first, then the default ALSA device; nullptr when neither opens,
// with why in `why`. A server that is there but does not answer is waited for no longer than
// kServerAnswerMs, and the sound card is then left alone (its ALSA device leads to that server):
// `hung` says so. A server is asked for the buffering `ask` (the sound card keeps the music's).
std::unique_ptr<SoundStream> openSoundStream(const StreamLabel& label, RenderSound render, std::string& why,
                                             const StreamEvents& events = {}, bool* hung = nullptr,
                                             Buffering ask = kMusicBuffering);

}  // namespace omok
