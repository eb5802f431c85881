#pragma once

#include <cstdint>
#include <string>

namespace omok {

// The screens; scripts and traces print them by number, Form1 to Form7, in this order.
enum class FormId { Game, Title, Help, MiniGame, Gallery, Story, Intro };
inline constexpr int kFormCount = 7;

constexpr int formIndex(FormId id) {
  return static_cast<int>(id);
}
static_assert(formIndex(FormId::Intro) == kFormCount - 1, "kFormCount counts every screen");
constexpr FormId formAt(int index) {
  return static_cast<FormId>(index);
}
// "Form1" ... "Form7"
inline std::string formName(FormId id) {
  return "Form" + std::to_string(formIndex(id) + 1);
}

struct Color {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// The sixteen classic console colours, in their usual numbering.
Color consoleColor(int n);

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The date and time `minutes` later, across days, months and years.
DateTime addMinutes(const DateTime& d, std::int64_t minutes);

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

}  // namespace omok
