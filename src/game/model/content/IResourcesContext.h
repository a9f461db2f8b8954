#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class IHaveSkin;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AchievementDefinition;
class ContractorDefinition;
class Definition;
class DestinationDefinition;
class IAttributeIconRow;
class IAvatarData;
class LocationDefinition;
class MuseumLevelDefinition;

/// Shows content pictures in controls. Each `load...` clears the component's skin, and sets it when the picture is
/// there, which may be at once; a picture that fails leaves it empty. Components that show the same picture share its
/// load. A binding does not keep its component alive.
class IResourcesContext : public virtual Object {
public:
    static constexpr int DEFAULT_AVATAR_SIZE = 100;

    virtual void loadTexture(ui::IHaveSkin* component, const std::string& resourceId) = 0;
    virtual void loadMaterialIconRenderer(IAttributeIconRow* renderer, ui::UIFactory* factory,
                                          const std::string& materialId, bool small) = 0;
    /// Prefers the icon in the factory's package. True when there is none, and a content picture is bound instead.
    virtual bool loadMaterialIcon(ui::IHaveSkin* component, ui::UIFactory* factory, const std::string& materialId,
                                  bool small) = 0;
    /// Throws for a kind of definition that has no thumbnails. An empty bulk shows nothing.
    virtual void loadSkinThumb(ui::IHaveSkin* component, const Definition* definition) = 0;
    virtual void loadSkinAchievementThumb(ui::IHaveSkin* component, const AchievementDefinition* definition) = 0;
    virtual void loadSkinContractorAvatar(ui::IHaveSkin* component, const std::string& contractorResourceId) = 0;
    virtual void loadSkinContractorArtwork(ui::IHaveSkin* component, const ContractorDefinition* definition) = 0;
    virtual void loadSkinContractorPactio(ui::IHaveSkin* component) = 0;
    virtual void loadSkinDestinationThumb(ui::IHaveSkin* component, const DestinationDefinition* definition) = 0;
    /// A picture of a package offer.
    virtual void loadSkinBPack(ui::IHaveSkin* component, const std::string& pictureId) = 0;
    virtual void loadSkinGui(ui::IHaveSkin* component, const std::string& pictureId) = 0;
    virtual void loadAvatarSkin(ui::IHaveSkin* component, const IAvatarData* avatar, int width = DEFAULT_AVATAR_SIZE,
                                int height = DEFAULT_AVATAR_SIZE) = 0;
    virtual void loadSkinWatermark(ui::IHaveSkin* component, const std::string& pictureId) = 0;
    virtual void loadSkinMuseumLevel(ui::IHaveSkin* component, const MuseumLevelDefinition* definition) = 0;
    virtual void loadLocation(ui::IHaveSkin* component, const LocationDefinition* definition) = 0;

    /// Clears the component's skin and ends its binding. It may be null.
    virtual void releaseSkin(ui::IHaveSkin* component) = 0;
    /// Releases every component.
    virtual void disposeResourcePromises() = 0;
};

} // namespace duzeva::game
