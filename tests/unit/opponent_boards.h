#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "board/Board.h"

namespace omok::testing {

// "X g3 g4 Y g7 V g8": a capital letter picks the code (X player, Y computer, E empty,
// N neutral, V vortex) for the cell names after it, on an otherwise empty board.
inline Board boardOf(std::string_view pieces) {
  Board board;
  CellCode code = kPlayer;
  std::size_t i = 0;
  while (i < pieces.size()) {
    if (pieces[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = pieces.find(' ', i);
    if (end == std::string_view::npos) end = pieces.size();
    const std::string_view word = pieces.substr(i, end - i);
    i = end;
    if (word == "X")
      code = kPlayer;
    else if (word == "Y")
      code = kComputer;
    else if (word == "E")
      code = kEmpty;
    else if (word == "N")
      code = kNeutral;
    else if (word == "V")
      code = kVortex;
    else if (auto cell = parseCellName(word))
      board.set(*cell, code);
    else
      throw std::invalid_argument("bad piece list word: " + std::string(word));
  }
  return board;
}

inline Cell cellAt(std::string_view name) {
  auto cell = parseCellName(name);
  if (!cell) throw std::invalid_argument("bad cell name: " + std::string(name));
  return *cell;
}

}  // namespace omok::testing
