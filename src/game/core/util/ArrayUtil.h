#pragma once

#include <type_traits>
#include <vector>

namespace duzeva::game::ArrayUtil {

/// A copy of the items of a list provider, which is given as a pointer or a `Ref`.
template <class Provider>
auto dataProviderToArray(const Provider& dataProvider) {
    std::vector<std::remove_cvref_t<decltype(dataProvider->getItemAt(0))>> items;
    const int length = static_cast<int>(dataProvider->length());
    for (int i = 0; i < length; ++i) {
        items.push_back(dataProvider->getItemAt(i));
    }
    return items;
}

} // namespace duzeva::game::ArrayUtil
