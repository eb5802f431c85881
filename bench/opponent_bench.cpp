// How long the computer takes to choose its move, and the five-in-a-row check, on boards of
// three fillings.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/Board.h"
#include "board/FiveInARow.h"
#include "opponent/ScanDriver.h"

namespace omok {
namespace {

struct Position {
  Board board;
  Cell lastPlayerMove{6, 6};
};

bool nearAPiece(const Board& board, Cell c) {
  for (int dr = -2; dr <= 2; ++dr)
    for (int dc = -2; dc <= 2; ++dc)
      if (onBoard(c.row + dr, c.column + dc) && board.holdsPiece({c.row + dr, c.column + dc})) return true;
  return false;
}

// Places `code` on a random empty cell (near the play when there is one) that makes no five.
Cell placeRandomly(Board& board, CellCode code, std::mt19937& random, bool nearPlay) {
  std::uniform_int_distribution<int> cell(0, kBoardSize - 1);
  for (int attempt = 0;; ++attempt) {
    const Cell c{cell(random), cell(random)};
    if (board.at(c) != kEmpty) continue;
    if (nearPlay && attempt < 200 && !nearAPiece(board, c)) continue;
    board.set(c, code);
    if (!findFive(board)) return c;
    board.set(c, kEmpty);
  }
}

// A game played out to `pieces` pieces: the player at random near the play, the computer by its
// own rules; a move that would end the game is played elsewhere.
Position playedPosition(int pieces) {
  Position p;
  std::mt19937 random(7);
  OpponentMemory memory;
  int placed = 0;
  if (pieces > 0) {
    p.board.set(p.lastPlayerMove, kPlayer);
    ++placed;
  }
  while (placed < pieces) {
    const std::optional<Cell> move = chooseComputerMove(p.board, p.lastPlayerMove, memory);
    if (move) {
      const CellCode before = p.board.at(*move);
      p.board.set(*move, kComputer);
      if (findFive(p.board)) {
        p.board.set(*move, before);
        placeRandomly(p.board, kComputer, random, true);
      }
      ++placed;
    }
    if (placed == pieces) break;
    p.lastPlayerMove = placeRandomly(p.board, kPlayer, random, placed < 60);
    ++placed;
  }
  return p;
}

int pieceCount(const Board& board) {
  int n = 0;
  for (int r = 0; r < kBoardSize; ++r)
    for (int k = 0; k < kBoardSize; ++k) n += board.holdsPiece({r, k}) ? 1 : 0;
  return n;
}

const Position& position(int pieces) {
  static const Position empty = [] {
    Position p;  // the player's move still holds a piece, as in a real turn
    p.board.set(p.lastPlayerMove, kPlayer);
    return p;
  }();
  static const Position middle = playedPosition(40);
  static const Position crowded = playedPosition(120);
  return pieces == 0 ? empty : pieces == 40 ? middle : crowded;
}

void chooseMove(benchmark::State& state) {
  const Position& p = position(static_cast<int>(state.range(0)));
  state.counters["pieces"] = pieceCount(p.board);
  OpponentMemory memory;
  for (auto _ : state) {
    memory.clear();  // every turn as the first of a stage, so the lists never fill
    benchmark::DoNotOptimize(chooseComputerMove(p.board, p.lastPlayerMove, memory));
  }
}
BENCHMARK(chooseMove)->Arg(0)->Arg(40)->Arg(120);

void fiveInARow(benchmark::State& state) {
  const Position& p = position(static_cast<int>(state.range(0)));
  state.counters["pieces"] = pieceCount(p.board);
  for (auto _ : state) benchmark::DoNotOptimize(findFive(p.board));
}
BENCHMARK(fiveInARow)->Arg(0)->Arg(40)->Arg(120);

}  // namespace
}  // namespace omok
