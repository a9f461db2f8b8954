#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// Inserted into a filter icon's skin names before their "-up" and "-down".
struct FilterIconsStateZentile {
    static constexpr const char* FINISHED = "-finished";
    static constexpr const char* DEFAULT = "";
};

/// One icon of a filter bar.
class FilterDTO : public virtual Object {
public:
    FilterDTO(std::string atlasIcons, std::string iconName, std::string nameLoca,
              std::optional<std::string> descriptionLoca = {});

    /// The filter's key; empty until set.
    const std::string& id() const { return _id; }
    void setId(std::string value) { _id = std::move(value); }
    const std::string& iconName() const { return _iconName; }
    const std::string& atlasIcons() const { return _atlasIcons; }
    /// A content picture to show in place of the skins; empty for none.
    const std::string& externalIcon() const { return _externalIcon; }
    void setExternalIcon(std::string value) { _externalIcon = std::move(value); }
    const std::string& nameLoca() const { return _nameLoca; }
    void setNameLoca(std::string value) { _nameLoca = std::move(value); }
    const std::optional<std::string>& descriptionLoca() const { return _descriptionLoca; }

    /// Shows a finished icon as disabled.
    bool disableFinished() const { return _disableFinished; }
    void setDisableFinished(bool value) { _disableFinished = value; }
    const std::string& iconState() const { return _iconState; }
    virtual void setIconState(const std::string& state) { _iconState = state; }
    std::string normalIconZentile() const { return _iconName + _iconState + "-up"; }
    std::string selectedIconZentile() const { return _iconName + _iconState + "-down"; }

    /// Reported as the selected index in place of the category's place in the list.
    int customIndex() const { return _customIndex; }
    bool hasCustomIndex() const { return _hasCustomIndex; }
    void setCustomIndex(int index) {
        _hasCustomIndex = true;
        _customIndex = index;
    }

    /// The badge.
    int newItemCount() const { return _newItemCount; }
    void setNewItemCount(int value) { _newItemCount = value; }

private:
    std::string _id;
    std::string _iconName;
    std::string _atlasIcons;
    std::string _externalIcon;
    std::string _nameLoca;
    std::optional<std::string> _descriptionLoca;
    bool _disableFinished = false;
    std::string _iconState = FilterIconsStateZentile::DEFAULT;
    int _customIndex = 0;
    bool _hasCustomIndex = false;
    int _newItemCount = 0;
};

/// A main category of a filter bar, holding the icons of its sub-categories.
class FiltersSetDTO final : public FilterDTO {
public:
    using Children = std::vector<Ref<FilterDTO>>;

    FiltersSetDTO(std::string atlasIcons, std::string iconName, std::string nameLoca, Children filterDTOs,
                  std::optional<std::string> descriptionLoca = {});

    /// Passes the state down to every child, and theirs.
    void setIconState(const std::string& state) override;
    const Children& filterDTOs() const { return _filterDTOs; }

    /// The shop collection that it stands for; its counters are then asked for by that collection's key.
    const std::string& collectionId() const { return _collectionId; }
    void setCollectionId(std::string value) { _collectionId = std::move(value); }

private:
    Children _filterDTOs;
    std::string _collectionId;
};

/// Where the player left a filter bar.
class CategoriesPositions final : public virtual Object {
public:
    static constexpr const char* MAIN = "main";
    static constexpr const char* SUB = "sub";
    static constexpr const char* SEARCH = "search";

    CategoriesPositions(int mainIndex, int subIndex, std::string containerKey = MAIN)
        : _mainIndex(mainIndex), _subIndex(subIndex), _showedContainer(std::move(containerKey)) {}

    int mainIndex() const { return _mainIndex; }
    void setMainIndex(int value) { _mainIndex = value; }
    /// In the full list of the main category's sub-categories, empty ones too.
    int subIndex() const { return _subIndex; }
    void setSubIndex(int value) { _subIndex = value; }
    /// Which row of the mobile bar was showing: "main", "sub" or "search".
    const std::string& showedContainer() const { return _showedContainer; }
    void setShowedContainer(std::string value) { _showedContainer = std::move(value); }

private:
    int _mainIndex;
    int _subIndex;
    std::string _showedContainer;
};

} // namespace duzeva::game
