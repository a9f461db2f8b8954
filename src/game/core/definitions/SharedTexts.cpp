#include "game/core/definitions/SharedTexts.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace duzeva::game::SharedTexts {
namespace {

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace

const std::string& of(std::string_view text) {
    // Records belong to one thread, but a tool may read a table on each of several.
    static std::mutex lock;
    static std::unordered_set<std::string, Hash, std::equal_to<>> texts;
    const std::scoped_lock guard(lock);
    const auto found = texts.find(text);
    return found != texts.end() ? *found : *texts.emplace(text).first;
}

} // namespace duzeva::game::SharedTexts
