#pragma once

#include "ui/list/BaseListController.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IMuseumCategoryDelegate;
class MuseumCategoryItem;

/// One era tile of the player's or a friend's museum: the era's locomotive, its name, and the number of locomotives
/// on its button, with a badge of the new ones. A tap tells the screen which era was chosen.
class MuseumCategoryRendererControllerZentile final : public ui::BaseListController {
public:
    /// The eras in the order in which every museum shows them.
    static const std::vector<std::string> ERAS;
    /// The era's name on a tablet, and on a phone, where the tiles are narrower.
    static const std::map<std::string, std::string> LOCA_KEYS;
    static const std::map<std::string, std::string> MOBILE_LOCA_KEYS;
    /// The picture of each era's hall.
    static const std::map<std::string, std::string> MUSEUM_ERA_ICON;

    static void describe(ClassBuilder<MuseumCategoryRendererControllerZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<MuseumCategoryItem>& item() const { return _categoryItem; }

    // The controls, by the names that the tile's view gives them
    Ref<ui::IHaveInteraction> btnEra;
    Ref<ui::IHaveText> btnEraText;
    Ref<ui::IHaveSkin> imgLocomotive;
    Ref<ui::IHaveText> lblEra;

private:
    void show();
    void deinit();
    void onBtnEraTriggered();

    Weak<IMuseumCategoryDelegate> _listContext;
    Ref<MuseumCategoryItem> _categoryItem;
};

} // namespace duzeva::game
