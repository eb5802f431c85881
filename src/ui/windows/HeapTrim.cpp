#include "ui/windows/HeapTrim.h"

#include <cstdlib>  // says which C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace omok {

void shareOneHeap() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

void handBackFreeHeap() {
#if defined(__GLIBC__)
  // Not only the top of the heap: the free pages inside it go back too.
  malloc_trim(0);
#endif
}

}  // namespace omok
