/*
 * Builds and throws the error for a bad `List` index.
 */
#include "runtime/List.h"

#include <fmt/core.h>

namespace duzeva::detail {

void throwOutOfRange(std::size_t index, std::size_t size) {
    // The cast shows an index of -1 as -1, not as a huge unsigned number.
    throw RangeException(fmt::format("Index {} is outside a list of {}", static_cast<std::ptrdiff_t>(index), size));
}

} // namespace duzeva::detail
