#pragma once

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace omok::test {

// What the default sink plays, as its monitor hands it over a few milliseconds at a time, each
// piece stamped with the time it arrived: when a sound was at the sink, at the latest.
class SinkRecorder {
 public:
  using Clock = std::chrono::steady_clock;

  // Listens on its own thread, which alone touches libpulse (its main loop runs there).
  SinkRecorder() {
    std::promise<std::string> opened;
    std::future<std::string> result = opened.get_future();
    thread_ = std::thread([this, p = std::move(opened)]() mutable { run(p); });
    why_ = result.get();
  }

  ~SinkRecorder() {
    quit_ = true;
    if (thread_.joinable()) thread_.join();
  }

  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  bool open() const { return why_.empty(); }
  const std::string& why() const { return why_; }

  // When the first piece louder than `level` arrived after `from`; nothing within `wait`.
  std::optional<Clock::time_point> firstLoud(Clock::time_point from, double level,
                                             std::chrono::milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    while (Clock::now() < until) {
      {
        std::lock_guard lock(mutex_);
        for (const Piece& p : pieces_)
          if (p.at > from && p.peak > level) return p.at;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  // Waits until the sink has been quieter than `level` for `span`; false after `wait`.
  bool awaitQuiet(double level, std::chrono::milliseconds span, std::chrono::milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    while (Clock::now() < until) {
      {
        std::lock_guard lock(mutex_);
        const Clock::time_point since = Clock::now() - span;
        const bool heard = std::any_of(pieces_.begin(), pieces_.end(),
                                       [&](const Piece& p) { return p.at > since && p.peak > level; });
        if (!heard && !pieces_.empty() && pieces_.front().at < since) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  static constexpr int kRate = 44100;
  static constexpr std::size_t kPieceFrames = 64;  // some 1.5 ms

  struct Piece {
    Clock::time_point at;
    double peak;
  };

  void run(std::promise<std::string>& opened) {
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "omok test");
    pa_stream* stream = nullptr;
    std::string why = connect(loop, context, stream);
    opened.set_value(why);
    while (why.empty() && !quit_ && pa_mainloop_iterate(loop, 0, nullptr) >= 0) {
      if (!drain(stream)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (stream != nullptr) {
      pa_stream_disconnect(stream);
      pa_stream_unref(stream);
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
  }

  // Empty once the monitor's stream records, else why not.
  std::string connect(pa_mainloop* loop, pa_context* context, pa_stream*& stream) {
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      return pa_strerror(pa_context_errno(context));
    while (pa_context_get_state(context) != PA_CONTEXT_READY) {
      if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) || pa_mainloop_iterate(loop, 1, nullptr) < 0)
        return pa_strerror(pa_context_errno(context));
    }
    constexpr pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
    stream = pa_stream_new(context, "sink", &spec, nullptr);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(kPieceFrames * 4);
    if (stream == nullptr ||
        pa_stream_connect_record(stream, "@DEFAULT_MONITOR@", &attr, PA_STREAM_ADJUST_LATENCY) < 0)
      return pa_strerror(pa_context_errno(context));
    while (pa_stream_get_state(stream) != PA_STREAM_READY) {
      if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) || pa_mainloop_iterate(loop, 1, nullptr) < 0)
        return pa_strerror(pa_context_errno(context));
    }
    return {};
  }

  // Stamps whatever the monitor has handed over; false when the stream broke.
  bool drain(pa_stream* stream) {
    while (pa_stream_readable_size(stream) > 0) {
      const void* data = nullptr;
      std::size_t bytes = 0;
      if (pa_stream_peek(stream, &data, &bytes) < 0) return false;
      if (bytes == 0) break;
      const Clock::time_point at = Clock::now();
      int loudest = 0;
      if (data != nullptr) {
        const auto* samples = static_cast<const std::int16_t*>(data);
        for (std::size_t i = 0; i < bytes / sizeof(std::int16_t); ++i)
          loudest = std::max(loudest, std::abs(int(samples[i])));
      }
      pa_stream_drop(stream);
      std::lock_guard lock(mutex_);
      pieces_.push_back({at, loudest / 32768.0});
    }
    return true;
  }

  std::string why_;
  std::mutex mutex_;
  std::vector<Piece> pieces_;
  std::atomic<bool> quit_ = false;
  std::thread thread_;
};

}  // namespace omok::test
