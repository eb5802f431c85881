#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Image.h"
#include "Palette.h"

namespace omok::art {

// Drawing sources: blocks of anti-aliased shape commands.
//   group NAME            a reusable part, drawn by 'use'
//     ...commands...
//   end
//   picture NAME W H      one output picture, transparent at first
//     ...commands...
//   end
// Colours are palette symbols, optionally faded as S/ALPHA (0..255). The commands and their
// arguments are listed in assets/README.md. `chain` lists the drawings that are stamping this
// one (see Stamp.h).
std::vector<Picture> runDrawScript(std::string_view text, const std::string& fileName, const Palette& palette,
                                   const std::vector<std::string>& chain = {});

}  // namespace omok::art
