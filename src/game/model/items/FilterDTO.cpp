/*
 * Builds filter icons and the sets that group them, where a set hands its icon state on so that
 * the skin names of the whole group change together.
 */
#include "game/model/items/FilterDTO.h"

namespace duzeva::game {

FilterDTO::FilterDTO(std::string atlasIcons, std::string iconName, std::string nameLoca,
                     std::optional<std::string> descriptionLoca)
    : _iconName(std::move(iconName)),
      _atlasIcons(std::move(atlasIcons)),
      _nameLoca(std::move(nameLoca)),
      _descriptionLoca(std::move(descriptionLoca)) {}

FiltersSetDTO::FiltersSetDTO(std::string atlasIcons, std::string iconName, std::string nameLoca, Children filterDTOs,
                             std::optional<std::string> descriptionLoca)
    : FilterDTO(std::move(atlasIcons), std::move(iconName), std::move(nameLoca), std::move(descriptionLoca)),
      _filterDTOs(std::move(filterDTOs)) {}

void FiltersSetDTO::setIconState(const std::string& state) {
    // The qualified call stores this set's own state; an unqualified one would re-enter this
    // override without end.
    FilterDTO::setIconState(state);
    for (const Ref<FilterDTO>& child : _filterDTOs) {
        child->setIconState(state);
    }
}

} // namespace duzeva::game
