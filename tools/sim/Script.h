#pragma once

#include "record/Command.h"
#include "record/Script.h"

namespace omok::sim {

// The runner reads the game's record language.
using record::Command;
using record::isPlainFileName;
using record::kLongestWaitMs;
using record::parseFormName;
using record::QueuedAnswer;
using record::Script;
using record::ScriptError;

}  // namespace omok::sim
