#pragma once

#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class StorageScreenDTO;

/// The storage's header: whose storage it is, how full, the category shown, and the close and buy-more-room buttons.
/// It works on the screen's own view, whose state it switches between the player's look and a contractor's.
class StorageHeaderController final : public BaseViewController {
public:
    static constexpr const char* CONTRACTOR_STATE = "CONTRACTOR";
    /// The extensions that make the storage larger.
    static constexpr const char* STORAGE_EXTENSION_TYPE = "39";

    static void describe(ClassBuilder<StorageHeaderController>& c);

    explicit StorageHeaderController(ui::View* view);

    void created() override;

    /// Without a sub-category, the slash and the sub-category's label are hidden.
    void setCategoryCaption(const std::string& main, const std::optional<std::string>& sub);
    void updateStorageData(const StorageScreenDTO& data);
    core::Signal0& onCloseViewTrigger() { return _onCloseViewTrigger; }

    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblCaptionCategory;
    Ref<ui::IHaveText> lblCaptionCategorySlash;
    Ref<ui::IHaveText> lblCaptionSubCategory;
    Ref<ui::IHaveText> lblCapacity;
    Ref<ui::IHaveText> lblCapacityRed;
    Ref<ui::IHaveInteraction> btnBuyMoreStorage;
    Ref<ui::IHaveInteraction> btnClose;

private:
    void onBuyMoreStorage();
    void onBtnCloseTriggered();

    Ref<ui::View> _hostView;
    core::Signal0 _onCloseViewTrigger;
};

} // namespace duzeva::game
