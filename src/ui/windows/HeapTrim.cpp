#include "ui/windows/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace omok {

void handBackFreeHeap() {
#if defined(__GLIBC__)
  // Every arena, not only the top of the main heap: the free pages inside it go back too.
  malloc_trim(0);
#endif
}

}  // namespace omok
