/*
 * Looks up console colours in a fixed table and does calendar arithmetic through std::chrono, both
 * without shared state.
 */
#include "host/Types.h"

#include <array>
#include <chrono>

namespace omok {

Color consoleColor(int n) {
  static constexpr std::array<Color, 16> kPalette{{{0, 0, 0},
                                                   {0, 0, 128},
                                                   {0, 128, 0},
                                                   {0, 128, 128},
                                                   {128, 0, 0},
                                                   {128, 0, 128},
                                                   {128, 128, 0},
                                                   {192, 192, 192},
                                                   {128, 128, 128},
                                                   {0, 0, 255},
                                                   {0, 255, 0},
                                                   {0, 255, 255},
                                                   {255, 0, 0},
                                                   {255, 0, 255},
                                                   {255, 255, 0},
                                                   {255, 255, 255}}};
  // The mask keeps the index in 0 to 15, so at() never throws: 16 gives entry 0 and -1 gives entry
  // 15.
  return kPalette.at(static_cast<std::size_t>(n & 15));
}

DateTime addMinutes(const DateTime& d, std::int64_t minutes) {
  using namespace std::chrono;
  // With a valid year and month, a day past the month's end rolls over: 31 April counts as 1 May.
  const sys_days day{year{d.year} / month{static_cast<unsigned>(d.month)} /
                     std::chrono::day{static_cast<unsigned>(d.day)}};
  // Everything becomes one count of minutes, so carries need no code here: 31 December 23:50 plus
  // 20 is 00:10 on 1 January.
  const sys_time<std::chrono::minutes> at =
      day + hours{d.hour} + std::chrono::minutes{d.minute} + std::chrono::minutes{minutes};
  // floor rounds towards the past even before 1970, where the count is negative, so the time left
  // over stays within 0:00 to 23:59.
  const sys_days atDay = floor<days>(at);
  const year_month_day ymd{atDay};
  const hh_mm_ss<std::chrono::minutes> clock{at - atDay};
  return DateTime{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count())};
}

}  // namespace omok
