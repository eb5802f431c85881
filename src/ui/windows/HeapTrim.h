#pragma once

namespace omok {

// Start-up and a screen's set-up leave free blocks all through the heap, which the allocator
// keeps mapped; once a screen is set up and the game idles, their pages go back to the system.
// Nothing where the allocator cannot say so.
void handBackFreeHeap();

}  // namespace omok
