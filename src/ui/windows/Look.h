#pragma once

namespace omok {

// The game's look on this desktop, set once at start-up: Korean fonts for the design's font
// names and dialogs, and plain dialog buttons (captions only, as on the old desktop).
void installLook();

}  // namespace omok
