#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace omok {

// The hosts' dice: a 64-bit Mersenne Twister drawn as 53 of its bits, uniform in [0, 1) and the
// same on every platform for one seed.
class Random {
 public:
  Random() = default;  // the engine's own fixed seed
  // Seeded from the clock and the system's entropy: a new game each start.
  static Random unpredictable() {
    Random r;
    r.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           std::random_device{}());
    return r;
  }
  void seed(std::uint64_t s) { engine_.seed(s); }
  double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace omok
