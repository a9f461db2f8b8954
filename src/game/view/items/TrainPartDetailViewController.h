#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class IViewControllerDelegate;
class SetAndMultiSlotBadgeController;
class StorageAttributesController;
class TrainPartDefinition;

/// One row of a train's parts: a locomotive, or one kind of wagon with how many the train pulls.
class TrainPartDTO final : public virtual Object {
public:
    TrainPartDTO(Ref<TrainPartDefinition> definition, Ref<BaseItemDTO> itemDto)
        : _definition(std::move(definition)), _itemDto(std::move(itemDto)) {}

    void addCount(int add) { _count += add; }
    const Ref<TrainPartDefinition>& definition() const { return _definition; }
    /// Where the era text, the attributes and the badge come from.
    const Ref<BaseItemDTO>& itemDto() const { return _itemDto; }
    int count() const { return _count; }

private:
    Ref<TrainPartDefinition> _definition;
    Ref<BaseItemDTO> _itemDto;
    int _count = 1;
};

/// Shows one `TrainPartDTO` in a train's detail: the part's header and background, picture, name, era, attributes,
/// set badge and count. Its list's renderer context is the screen, whose closing lets go of the row's pictures.
class TrainPartDetailViewController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<TrainPartDetailViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;
    void deinit();

    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::ICanHaveChildren> lgAttributes;
    Ref<ui::IHaveText> lblItemCount;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveText> lblCaptionProfit;

private:
    void release();

    Weak<IViewControllerDelegate> _listContext;
    Ref<StorageAttributesController> _attributesController;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    /// The width of the rows' container as the view draws it, before any row widens it.
    double _attributesWidth = 0;
};

} // namespace duzeva::game
