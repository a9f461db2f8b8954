#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IViewControllerDelegate;
class TrainPartDefinition;

/// One wagon of the set that the museum's detail shows: its name, its picture, and the header and background of its
/// tier. It lets go of its picture when the detail is covered or closed.
class MuseumTrainDetailWagonViewControllerZentile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<MuseumTrainDetailWagonViewControllerZentile>& c);

    void setView(ui::IView* view) override;
    /// Draws an item that came before.
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<TrainPartDefinition>& item() const { return _item; }

    // The controls, by the names that the tile's view gives them
    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveSkin> imgItem;

private:
    void show();
    void deinit();

    Weak<IViewControllerDelegate> _viewContext;
    Ref<TrainPartDefinition> _item;
};

} // namespace duzeva::game
