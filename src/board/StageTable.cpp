#include "board/StageTable.h"

#include <array>

namespace omok {

namespace {

constexpr LayoutPiece V(std::string_view cell) {
  return {cell, kVortex, {}};
}
constexpr LayoutPiece C(std::string_view cell) {
  return {cell, kComputer, {}};
}
constexpr LayoutPiece P(std::string_view cell, std::string_view disguise = {}) {
  return {cell, kPlayer, disguise};
}

// The stage layouts.
const std::array<std::vector<LayoutPiece>, kLayoutCount> kLayouts{{
    /* stage 1 */ {V("h6"), P("g6"), P("g7"), P("h7"), C("g8")},
    /* stage 2 */ {V("g1"), V("g7"), V("g11"), P("f6"), P("g5"), C("g6")},
    /* stage 3 */ {P("g5"), P("h6"), C("g6")},
    /* stage 4 */ {P("g5"), C("g6")},
    /* stage 5 */ {V("g1"), V("g11"), C("g7")},
    /* stage 6: g4 is a player piece that first wears the vortex picture */
    {V("e1"), V("e11"), V("i3"), V("i10"), P("g4", "xx.ico"), C("g5"), C("g6"), C("g7"), C("g8")},
    /* stage 7 */ {V("e1"), V("e11"), V("i1"), V("i11"), C("g4"), C("g5"), C("g6"), C("g8")},
    /* stage 8 */
    {V("d1"), V("d11"), V("g2"), V("g10"), V("h7"), V("j1"), V("j11"), C("g3"), C("g5"), C("g6"), C("h5"),
     C("h6")},
    /* after stage 8: the empty board */ {},
}};

}  // namespace

std::span<const LayoutPiece> stageLayout(int layout) {
  if (layout < 0 || layout >= kLayoutCount) return {};
  return kLayouts[layout];
}

}  // namespace omok
