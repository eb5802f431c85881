#pragma once

#include "SourceError.h"
#include "SourceText.h"

namespace omok::art {

using source::isBlankOrComment;
using source::SourceError;
using source::SourceLine;
using source::splitLines;
using source::words;

}  // namespace omok::art
