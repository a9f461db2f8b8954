#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/museum/IMuseumCategoryDelegate.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendMuseumData;
class MuseumModel;

/// The museum of the friend whose station the player visits: the friend's name and face, the level that the friend's
/// collection has reached, and the era tiles with the friend's counts. Nothing here can be changed or chosen.
class MuseumFriendControllerZentile final : public BaseViewController, public IMuseumCategoryDelegate {
public:
    static void describe(ClassBuilder<MuseumFriendControllerZentile>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// A friend's tiles open nothing.
    void onEraSelected(const std::string&) override {}

    // The controls, by the names that the view gives them
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblLevel;
    Ref<ui::IHaveText> lblLevelName;
    Ref<ui::ListControl> listItems;
    Ref<ui::IHaveSkin> imgPicture;
    Ref<ui::IHaveSkin> imgLevel;

private:
    void releasePictures();
    void onBtnCloseTriggered();

    Ref<FriendMuseumData> _friendData;
    Ref<MuseumModel> museumModel;
};

} // namespace duzeva::game
