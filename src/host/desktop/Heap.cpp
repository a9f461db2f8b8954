#include "host/desktop/Heap.h"

#include <malloc.h>

namespace duzeva::host {

void giveLargeBlocksBack() {
    // A threshold set stays as set: the heap no longer raises it as large blocks are freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LARGE_BLOCK_BYTES));
}

} // namespace duzeva::host
