/*
 * Writes a board cell in its two spellings and reads them back. Both parsers cut the text into a
 * row letter and column digits and pass these to the same two helpers, so they accept the same
 * cells. The writers do no range check.
 */
#include "host/CellNames.h"

#include <charconv>

namespace omok {

namespace {

bool onSide(int n) {
  return n >= 0 && n < kNamedCellSide;
}

// A column written in decimal without leading zeros.
std::optional<int> columnOf(std::string_view digits) {
  // Refusing a leading zero leaves each cell one spelling: "g6" is read, "g06" is not.
  if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return std::nullopt;
  int column = -1;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), column);
  // from_chars stops at the first character it can't use, so "1x" yields 1 with p short of the
  // end; "-1" does parse and is refused by onSide.
  if (ec != std::errc() || p != digits.data() + digits.size() || !onSide(column)) return std::nullopt;
  return column;
}

std::optional<int> rowOf(char letter) {
  const int row = letter - 'a';
  return onSide(row) ? std::optional<int>(row) : std::nullopt;
}

}  // namespace

std::string cellWord(CellName c) {
  return std::string(1, static_cast<char>('a' + c.row)) + std::to_string(c.column);
}

std::string cellControlName(CellName c) {
  return std::string(1, static_cast<char>('a' + c.row)) + "(" + std::to_string(c.column) + ")";
}

std::optional<CellName> parseCellWord(std::string_view word) {
  if (word.size() < 2) return std::nullopt;
  const std::optional<int> row = rowOf(word[0]);
  const std::optional<int> column = columnOf(word.substr(1));
  if (!row || !column) return std::nullopt;
  return CellName{*row, *column};
}

std::optional<CellName> parseCellControlName(std::string_view name) {
  if (name.size() < 4 || name[1] != '(' || name.back() != ')') return std::nullopt;
  const std::optional<int> row = rowOf(name[0]);
  // "g(12)" has five characters, so substr(2, 2) gives "12".
  const std::optional<int> column = columnOf(name.substr(2, name.size() - 3));
  if (!row || !column) return std::nullopt;
  return CellName{*row, *column};
}

}  // namespace omok
