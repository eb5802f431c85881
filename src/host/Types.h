#pragma once

#include <cstdint>
#include <string>

namespace omok {

enum class FormId { Form1, Form2, Form3, Form4, Form5, Form6, Form7 };
inline constexpr int kFormCount = 7;

constexpr int formIndex(FormId id) {
  return static_cast<int>(id);
}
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
