#include "ui/sound/AlsaOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ui/sound/SoundStream.h"

namespace omok {

namespace {

constexpr int kChannels = kSoundChannels;

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

class AlsaStream final : public SoundStream {
 public:
  AlsaStream(snd_pcm_t* pcm, bool floats, RenderSound render, std::function<void()> lost)
      : pcm_(pcm), floats_(floats), render_(std::move(render)), lost_(std::move(lost)) {
    snd_pcm_uframes_t buffer = 0, period = 0;
    snd_pcm_get_params(pcm_, &buffer, &period);
    period_ = std::max<snd_pcm_uframes_t>(period, 64);
    buffering_ = {static_cast<int>(buffer * 1000 / kSoundRate), static_cast<int>(period * 1000 / kSoundRate)};
    thread_ = std::thread([this] { run(); });
  }

  ~AlsaStream() override {
    quit_ = true;
    thread_.join();  // within a period: every write returns once the device took it
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }

  AlsaStream(const AlsaStream&) = delete;
  AlsaStream& operator=(const AlsaStream&) = delete;

  const char* driver() const override { return "alsa"; }
  Buffering buffering() const override { return buffering_; }

 private:
  // One period at a time: the write blocks until the device has room for it.
  void run() {
    std::vector<float> samples(period_ * kChannels);
    std::vector<std::int16_t> shorts(floats_ ? 0 : samples.size());
    while (!quit_) {
      render_(samples.data(), period_);
      const void* out = samples.data();
      if (!floats_) {
        std::transform(samples.begin(), samples.end(), shorts.begin(), [](float s) {
          return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        out = shorts.data();
      }
      snd_pcm_sframes_t written = snd_pcm_writei(pcm_, out, period_);
      if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
      if (written < 0) {  // the device went away
        if (lost_) lost_();
        break;
      }
    }
  }

  snd_pcm_t* const pcm_;
  const bool floats_;
  const RenderSound render_;
  const std::function<void()> lost_;
  snd_pcm_uframes_t period_ = 0;
  Buffering buffering_;
  std::atomic<bool> quit_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace

std::unique_ptr<SoundStream> openAlsaStream(const char* device, RenderSound render, std::string& why,
                                            std::function<void()> lost) {
  // Without a device the library prints its own lines; the caller tells the reason once.
  static std::once_flag quiet;
  std::call_once(quiet, [] { snd_lib_error_set_handler(quietAlsa); });
  snd_pcm_t* pcm = nullptr;
  int error = snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, 0);
  if (error < 0) {
    why = snd_strerror(error);
    return nullptr;
  }
  // Floats as the synthesiser makes them where the device takes them, else 16-bit; the buffer
  // holds kBufferMs in periods of a quarter of it.
  bool floats = true;
  for (snd_pcm_format_t format : {SND_PCM_FORMAT_FLOAT, SND_PCM_FORMAT_S16}) {
    floats = format == SND_PCM_FORMAT_FLOAT;
    error = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels, kSoundRate, 1,
                               kBufferMs * 1000);
    if (error == 0) break;
  }
  if (error < 0) {
    why = snd_strerror(error);
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<AlsaStream>(pcm, floats, std::move(render), std::move(lost));
}

}  // namespace omok
