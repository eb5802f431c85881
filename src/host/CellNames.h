#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace omok {

// A board cell by its names: scripts write "g6" (row letter a to m, column 0 to 12), and the
// game screen names the cell's control "g(6)". The one place both spellings are made and read.
struct CellName {
  int row = 0;     // 0 to 12, rows a to m
  int column = 0;  // 0 to 12
  friend bool operator==(const CellName&, const CellName&) = default;
};

inline constexpr int kNamedCellSide = 13;

std::string cellWord(CellName c);         // "g6"
std::string cellControlName(CellName c);  // "g(6)"
std::optional<CellName> parseCellWord(std::string_view word);
std::optional<CellName> parseCellControlName(std::string_view name);

}  // namespace omok
