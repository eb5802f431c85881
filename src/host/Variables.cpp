/*
 * Binds names to getters and setters so that a screen's state can be printed and set as text. The
 * number and text methods build their closures and register them through custom, and print and set
 * later look the name up and run them. Number and text entries hold references, so the bound
 * variables must outlive the table's use. Families are consulted only by print.
 */
#include "host/Variables.h"

#include <cmath>
#include <utility>

#include "host/Query.h"

namespace omok {

std::string formatValue(const Value& value) {
  struct Printer {
    std::string operator()(double v) const { return formatNumber(v); }
    std::string operator()(bool v) const { return formatFlag(v); }
    std::string operator()(const std::string& v) const { return formatText(v); }
    std::string operator()(Color v) const { return formatColor(v); }
    std::string operator()(const PictureName& v) const { return formatPicture(v.file); }
  };
  return std::visit(Printer{}, value);
}

std::optional<int> parseIndexArgument(std::string_view digits, int count) {
  // Nine digits at most keep the sum below inside an int. "0" passes but "04" does not, so each
  // index has a single spelling.
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int n = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + (ch - '0');
  }
  if (n >= count) return std::nullopt;
  return n;
}

void VariableTable::number(std::string name, int& variable, int least, int most) {
  const std::string takes = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  custom(
      name, [&variable] { return Value{static_cast<double>(variable)}; },
      [&variable, least, most](std::string_view word) {
        const std::optional<double> v = parseNumber(word);
        // NaN and fractions cannot be held; the bounds lie inside an int.
        if (!v || !std::isfinite(*v) || *v != std::trunc(*v) || *v < least || *v > most) return false;
        variable = static_cast<int>(*v);
        return true;
      });
  // custom has just appended this entry, so back() is the one to give the range to.
  entries_.back().takes = takes;
}

void VariableTable::number(std::string name, double& variable, double least, double most) {
  const std::string takes = "a number from " + formatNumber(least) + " to " + formatNumber(most);
  custom(
      name, [&variable] { return Value{variable}; },
      [&variable, least, most](std::string_view word) {
        const std::optional<double> v = parseNumber(word);
        // NaN compares false with both bounds and would slip through them, hence the separate
        // finite test. A refused word leaves the variable as it was.
        if (!v || !std::isfinite(*v) || *v < least || *v > most) return false;
        variable = *v;
        return true;
      });
  entries_.back().takes = takes;
}

void VariableTable::text(std::string name, std::string& variable) {
  custom(
      std::move(name), [&variable] { return Value{variable}; },
      [&variable](std::string_view word) {
        std::optional<std::string> t = parseText(word);
        if (!t) return false;
        variable = std::move(*t);
        return true;
      });
}

void VariableTable::readOnly(std::string name, Getter get) {
  // The empty setter marks the entry as read only; set tests for it before calling.
  entries_.push_back({std::move(name), std::move(get), {}, {}});
}

void VariableTable::family(std::string prefix, std::string suffix, FamilyGetter get) {
  families_.push_back({std::move(prefix), std::move(suffix), std::move(get)});
}

void VariableTable::custom(std::string name, Getter get, std::function<bool(std::string_view)> set) {
  entries_.push_back({std::move(name), std::move(get), std::move(set), {}});
}

std::optional<std::string> VariableTable::print(std::string_view name) const {
  // Plain entries come before families, and the first match wins, so a duplicate name registered
  // later is never reached.
  for (const Entry& e : entries_)
    if (e.name == name) return formatValue(e.get());
  for (const Family& f : families_) {
    // The length test demands at least one character between prefix and suffix and stops the two
    // from overlapping in a short name.
    if (name.size() <= f.prefix.size() + f.suffix.size() || !name.starts_with(f.prefix) ||
        !name.ends_with(f.suffix))
      continue;
    // For "cell(g6).code" with "cell(" and ").code", 13 - 5 - 6 leaves the two characters "g6".
    const std::string_view arg =
        name.substr(f.prefix.size(), name.size() - f.prefix.size() - f.suffix.size());
    // A family that does not know the argument does not end the search; a later one may still
    // answer.
    if (std::optional<Value> v = f.get(arg)) return formatValue(*v);
  }
  return std::nullopt;
}

std::optional<std::string> VariableTable::takes(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name && !e.takes.empty()) return e.takes;
  return std::nullopt;
}

std::optional<bool> VariableTable::set(std::string_view name, std::string_view value) {
  // A read-only entry answers false, while a family's name gives nothing, just as an unknown one
  // does.
  for (const Entry& e : entries_)
    if (e.name == name) return e.set && e.set(value);
  return std::nullopt;
}

}  // namespace omok
