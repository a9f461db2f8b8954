/*
 * Draws one filter in a reusable list row and turns taps into a selection. The list hands over the
 * view, the shared selection context and then the data; setData may run many times as the row
 * passes from one filter to another. A tap does not tell the bar directly: it writes the index
 * into the context, whose signal reaches both the bar and the rows. Each row then compares its own
 * index with the selected one, which keeps the look of the buttons in step with the context.
 */
#include "game/view/items/FiltersCompositeViewRendererZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/FilterDTO.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/NotificationButton.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void FiltersCompositeViewRendererZentile::describe(ClassBuilder<FiltersCompositeViewRendererZentile>& c) {
    c.base<ui::BaseListController>().component(&FiltersCompositeViewRendererZentile::btnIcon, "btnIcon");
}

void FiltersCompositeViewRendererZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void FiltersCompositeViewRendererZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    _listContext = cast<SelectableListControlContext>(context.asObject());
    // Both signals lead to the same comparison, so a row also corrects its look on a refresh that
    // changes no selection.
    _listContext->onSelected().add(bound(this, &FiltersCompositeViewRendererZentile::refreshSelectedState));
    _listContext->onRefresh().add(bound(this, &FiltersCompositeViewRendererZentile::refreshSelectedState));
}

// Data that is no filter leaves the row as it was. The context should be set beforehand, because
// the texture factory comes from it; without one the factory textures are skipped while texts and
// badge are still set.
void FiltersCompositeViewRendererZentile::setData(const Value& data) {
    const auto filter = as<FilterDTO>(data.asObject());
    if (!filter || !btnIcon) {
        return;
    }
    // Looks at the outgoing filter, so it must run before _filterDTO is replaced. Otherwise the
    // pictures loaded for the old filter would not be let go of.
    if (_filterDTO && !_filterDTO->externalIcon().empty()) {
        releaseIcons();
    }
    _filterDTO = filter;
    ui::UIFactory* factory = _listContext ? _listContext->uiFactory() : nullptr;
    if (factory) {
        btnIcon->setIcon(factory->getTexture(filter->normalIconZentile()));
    }
    if (!filter->externalIcon().empty()) {
        // A picture from the content shows in both states, so the button must not put its own icons back.
        btnIcon->setIcon(nullptr);
        btnIcon->setIconSelected(nullptr);
        btnIcon->setIconHover(nullptr);
        if (const auto content = contentResources()) {
            // The same picture goes into both images, and either may be absent from the button's
            // view.
            if (btnIcon->imgIconSelected()) {
                content->loadTexture(btnIcon->imgIconSelected(), filter->externalIcon());
            }
            if (btnIcon->imgIcon()) {
                content->loadTexture(btnIcon->imgIcon(), filter->externalIcon());
            }
        }
    } else if (factory) {
        const auto selectedIcon = factory->getTexture(filter->selectedIconZentile());
        btnIcon->setIconSelected(selectedIcon);
        btnIcon->setIconHover(selectedIcon);
    }
    btnIcon->setNotificationMessageInt(filter->newItemCount());
    // A filter may have no name (a goals sub-category, say): its button then shows no text, not a missing key.
    const std::string& key = filter->nameLoca();
    const auto localization = StaticContext::getLocalization();
    const std::string name = key.empty() || !localization ? key : localization->getString(key);
    btnIcon->setText(name);
    if (const auto tooltip = as<ui::IHaveText>(btnIcon->tooltip())) {
        tooltip->setText(name);
    }
    // Adding the same bound method again changes nothing, so a row that is bound many times listens once.
    btnIcon->onSelected().add(bound(this, &FiltersCompositeViewRendererZentile::onBtnClicked));
    // Only the two conditions together disable the button: a finished filter whose disableFinished
    // is false can still be tapped.
    const bool finished = filter->iconState() == FilterIconsStateZentile::FINISHED;
    btnIcon->setEnabled(!finished || !filter->disableFinished());
    // A reused row may now stand for another index, so its selected look is worked out anew.
    refreshSelectedState();
}

// The button's pictures and listener are given up while the row still has its view, before the
// base class tears down.
void FiltersCompositeViewRendererZentile::destroy() {
    if (btnIcon) {
        releaseIcons();
        btnIcon->onSelected().remove(bound(this, &FiltersCompositeViewRendererZentile::onBtnClicked));
    }
    BaseListController::destroy();
}

// Needs btnIcon, which both callers check first.
void FiltersCompositeViewRendererZentile::releaseIcons() {
    if (const auto content = contentResources()) {
        for (const auto& image : {btnIcon->imgIconSelected(), btnIcon->imgIcon()}) {
            if (image) {
                content->releaseSkin(image);
            }
        }
    }
}

void FiltersCompositeViewRendererZentile::onBtnClicked(bool selected) {
    if (!_listContext) {
        return;
    }
    // The button has already flipped itself on the tap, so a list that does not allow selection
    // flips it back: selected true becomes false again.
    if (!_listContext->isSelectable()) {
        btnIcon->setSelectedSilently(!selected);
        return;
    }
    // A tap on the chosen filter would switch its button off; forcing it on means that a filter is
    // left only by choosing another.
    btnIcon->setSelectedSilently(true);
    if (const auto root = view() ? view()->root() : nullptr) {
        // Stored before the selection, because a listener that places a hint by the row's x reads
        // it as soon as the selection is announced.
        _listContext->setUserData(Value(root->x()));
    }
    _listContext->setSelectedIndex(index());
}

void FiltersCompositeViewRendererZentile::refreshSelectedState() {
    if (btnIcon && _listContext) {
        // The NO_ITEM test keeps a row without an item from looking selected when the context's
        // index happens to be equal to it.
        btnIcon->setSelectedSilently(_listContext->selectedIndex() == index() && index() != NO_ITEM);
    }
}

} // namespace duzeva::game
