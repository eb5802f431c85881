#pragma once

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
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

  SinkRecorder() {
    constexpr pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(kPieceFrames * 4);
    int error = 0;
    pa_ = pa_simple_new(nullptr, "omok test", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "sink", &spec, nullptr,
                        &attr, &error);
    if (pa_ == nullptr) {
      why_ = pa_strerror(error);
      return;
    }
    thread_ = std::thread([this] { run(); });
  }

  ~SinkRecorder() {
    quit_ = true;
    if (thread_.joinable()) thread_.join();
    if (pa_ != nullptr) pa_simple_free(pa_);
  }

  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  bool open() const { return pa_ != nullptr; }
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

  void run() {
    std::int16_t samples[kPieceFrames * 2];
    while (!quit_) {
      int error = 0;
      if (pa_simple_read(pa_, samples, sizeof samples, &error) < 0) return;
      const Clock::time_point at = Clock::now();
      int loudest = 0;
      for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
      std::lock_guard lock(mutex_);
      pieces_.push_back({at, loudest / 32768.0});
    }
  }

  pa_simple* pa_ = nullptr;
  std::string why_;
  std::mutex mutex_;
  std::vector<Piece> pieces_;
  std::atomic<bool> quit_ = false;
  std::thread thread_;
};

}  // namespace omok::test
