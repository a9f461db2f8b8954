#pragma once

#include "game/model/station/ChestVO.h"
#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class IViewControllerDelegate;

/// Shows what an opened chest gave, one row a reward. The rewards were credited when the chest was tapped, so
/// both buttons only close it.
class ChestScreenController final : public BaseViewController {
public:
    static void describe(ClassBuilder<ChestScreenController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

private:
    void onClose();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::ListControl> listChestItems;
    /// Where the view puts the row of rewards, which a short row leaves to stand centred.
    double _rowLeft = 0;
    Ref<ChestVO> _chestVO;
};

/// One reward of a chest, as its row gets it.
class ChestListRendererDTO final : public Object {
public:
    explicit ChestListRendererDTO(ChestSpawnRewardDTO chestSpawnRewardDTO)
        : chestSpawnRewardDTO(std::move(chestSpawnRewardDTO)) {}

    ChestSpawnRewardDTO chestSpawnRewardDTO;
};

/// One reward of the chest's list: its icon or picture, name and amount; rare and custom ones stand out.
class ChestListRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<ChestListRenderer>& c);

    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_RARE = "RARE";
    static constexpr const char* STATE_CUSTOM = "CUSTOM";

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;
    /// Lets go of the row's picture; the popup calls it as it closes.
    void deinit();

private:
    Weak<IViewControllerDelegate> _contextList;
    Ref<ChestListRendererDTO> _dataDTO;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblAmount;
    Ref<ui::IHaveSkin> imgItem;
};

} // namespace duzeva::game
