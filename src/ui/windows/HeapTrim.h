#pragma once

namespace omok {

// One heap for all of the game's threads: each of the few (the window system's, the sound's)
// would otherwise get an arena of its own, kept mapped for a few small blocks. Called first
// thing, before any thread starts.
void shareOneHeap();

// Start-up and a screen's set-up leave free blocks all through the heap, which the allocator
// keeps mapped; once a screen is set up and the game idles, their pages go back to the system.
// Nothing where the allocator cannot say so.
void handBackFreeHeap();

}  // namespace omok
