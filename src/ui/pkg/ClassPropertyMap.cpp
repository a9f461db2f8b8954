/*
 * Keeps the settable properties of each class and converts them to and from text. `serialize`
 * writes the blocks that `merge` reads, with the same two separators, so the layout must change in
 * both together.
 */
#include "ui/pkg/ClassPropertyMap.h"

#include "runtime/Text.h"

namespace duzeva::ui {

namespace {

constexpr std::string_view LINE_SEPARATOR = "\n";
constexpr std::string_view BLOCK_SEPARATOR = "\n\n";

} // namespace

const PropertyMap* ClassPropertyMap::get(std::string_view className) const {
    const auto found = _map.find(className);
    return found == _map.end() ? nullptr : &found->second;
}

void ClassPropertyMap::set(const std::string& className, const Class& type) {
    PropertyMap properties;
    for (const Property* property : type.properties()) {
        // A property without a setter is left out, so lookups treat it like one that does not
        // exist.
        if (property->set) {
            properties[property->name] = property->typeName;
        }
    }
    set(className, std::move(properties));
}

void ClassPropertyMap::merge(std::string_view serialized) {
    for (const std::string& block : text::split(serialized, BLOCK_SEPARATOR)) {
        const auto lines = text::split(block, LINE_SEPARATOR);
        PropertyMap properties;
        // Index 0 is the class name, so names sit at odd indices with their types right after. A
        // last name without a type line is still listed, with no type.
        for (std::size_t name = 1; name < lines.size(); name += 2) {
            properties[lines[name]] = name + 1 < lines.size() ? std::optional(lines[name + 1]) : std::nullopt;
        }
        set(lines.front(), std::move(properties));
    }
}

std::string ClassPropertyMap::serialize() const {
    std::vector<std::string> blocks;
    for (const auto& [className, properties] : _map) {
        std::vector<std::string> lines{className};
        for (const auto& [name, typeName] : properties) {
            lines.push_back(name);
            lines.push_back(text::orNull(typeName));
        }
        blocks.push_back(text::join(lines, LINE_SEPARATOR));
    }
    return text::join(blocks, BLOCK_SEPARATOR);
}

} // namespace duzeva::ui
