/*
 * Does the parts of value conversion that need no template: boxing C++ values in objects, finding
 * enum constants by name and shortening type names.
 */
#include "runtime/Conversion.h"

#include "runtime/Object.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace duzeva::detail {

namespace {

/// Carries a C++ value that `Value` has no kind for.
class Box final : public Object {
public:
    explicit Box(std::any content) : content(std::move(content)) {}

    const std::any content;
};

} // namespace

Value box(std::any content) {
    return make<Box>(std::move(content));
}

const std::any& unbox(const Value& value, const std::type_info& wanted) {
    const Box* box = as<Box>(value);
    if (!box || box->content.type() != wanted) {
        throw CastException(fmt::format("Expected a {}", shortNameOf(wanted)));
    }
    // The reference points into the box, so it holds only as long as something keeps that object
    // alive; `fromValue` copies the content out at once.
    return box->content;
}

std::size_t indexOfName(std::span<const std::string_view> names, const std::string& name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        throw CastException(fmt::format("Unknown constant {}", name));
    }
    return static_cast<std::size_t>(found - names.begin());
}

std::string shortNameOf(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    // Looks for the last scope before any template arguments, so `app::List<app::Item>` becomes
    // `List<app::Item>`. Without a `<` the whole name is searched.
    const std::size_t scope = name.rfind("::", name.find('<'));
    return std::string(scope == std::string_view::npos ? name : name.substr(scope + 2));
}

} // namespace duzeva::detail
