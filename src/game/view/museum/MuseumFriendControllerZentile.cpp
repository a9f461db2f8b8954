/*
 * Fills a museum screen for a friend, with nothing to act on but the close button. The name and
 * avatar come from the FriendMuseumData passed as the screen's data, while the counts and the
 * level are asked of museumModel, so the model has to hold that friend's figures before init runs.
 * init fills the controls on each opening, and deinit gives the pictures back.
 */
#include "game/view/museum/MuseumFriendControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/museum/FriendMuseumData.h"
#include "game/model/museum/MuseumModel.h"
#include "game/services/content/AvatarHelper.h"
#include "game/view/museum/MuseumCategoryItem.h"
#include "game/view/museum/MuseumCategoryRendererControllerZentile.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

void MuseumFriendControllerZentile::describe(ClassBuilder<MuseumFriendControllerZentile>& c) {
    using T = MuseumFriendControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::museumModel)
        .view(&T::_view, "museumFriendView")
        .component(&T::btnClose, "btnClose")
        .component(&T::lblName, "lblName")
        .component(&T::lblLevel, "lblLevel")
        .component(&T::lblLevelName, "lblLevelName")
        .component(&T::listItems, "listItems")
        .component(&T::imgPicture, "imgPicture")
        .component(&T::imgLevel, "imgLevel");
}

void MuseumFriendControllerZentile::created() {
    BaseViewController::created();
    // The tiles cast this context back to IMuseumCategoryDelegate, listen to its deinit signal and
    // report their taps to it.
    listItems->setRendererContext(Value(static_cast<const Object*>(this)));
    listItems->setControlClass(&classOf<MuseumCategoryRendererControllerZentile>());
    btnClose->onTriggered().add(bound(this, &MuseumFriendControllerZentile::onBtnCloseTriggered));
}

void MuseumFriendControllerZentile::init() {
    BaseViewController::init();
    // Null when the data is of another type; the screen then opens with an empty name and no
    // avatar.
    _friendData = as<FriendMuseumData>(data());

    std::vector<Ref<MuseumCategoryItem>> tiles;
    for (const std::string& era : MuseumCategoryRendererControllerZentile::ERAS) {
        // Every era gets a tile, even one of which the friend has no locomotive; new ones are not
        // counted for a friend.
        tiles.push_back(make<MuseumCategoryItem>(era, museumModel->getFriendLocosCount(era), 0));
    }
    listItems->setDataProvider(ui::ListProvider::createFrom(std::move(tiles)));

    const auto images = contentResources();
    if (_friendData && _friendData->friendVO) {
        lblName->setText(_friendData->friendVO->fullName());
        if (images) {
            images->loadAvatarSkin(imgPicture, _friendData->friendVO, AvatarHelper::MAX_SIZE, AvatarHelper::MAX_SIZE);
        }
    } else {
        lblName->setText("");
        // Clears the face that an earlier opening may have left.
        if (images) {
            images->releaseSkin(imgPicture);
        }
    }

    const auto level = museumModel->getFriendMuseumLevel();
    // Without a level both labels are emptied, so that text from an earlier opening does not stay,
    // and no level picture is loaded.
    if (!level) {
        lblLevel->setText("");
        lblLevelName->setText("");
        return;
    }
    _view->updateLocalizedProperty(lblLevel.object(), "text", {Value(std::to_string(level->level()))});
    const auto localization = StaticContext::getLocalization();
    lblLevelName->setText(localization ? localization->getString(level->nameLocaKey()) : level->nameLocaKey());
    if (images) {
        images->loadSkinMuseumLevel(imgLevel, level);
    }
}

void MuseumFriendControllerZentile::onBtnCloseTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Runs from deinit and from destroy, so the pictures are given back even if the screen is
// destroyed without a deinit.
void MuseumFriendControllerZentile::releasePictures() {
    if (const auto images = contentResources()) {
        images->releaseSkin(imgPicture);
        images->releaseSkin(imgLevel);
    }
}

void MuseumFriendControllerZentile::deinit() {
    releasePictures();
    BaseViewController::deinit();
}

void MuseumFriendControllerZentile::destroy() {
    releasePictures();
    if (btnClose) {
        btnClose->onTriggered().remove(bound(this, &MuseumFriendControllerZentile::onBtnCloseTriggered));
    }
    BaseViewController::destroy();
}

} // namespace duzeva::game
