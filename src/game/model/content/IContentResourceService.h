#pragma once

#include "core/resources/IResourceManager.h"

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::core {
class IStorage;
class ResourceCache;
class ResourceGroup;
class ResourceGroupRequest;
class ResourceManager;
} // namespace duzeva::core

namespace duzeva::game {

class BuildableDefinition;
class BuildableImagePlaceholderVO;
class IResourcesContext;
class TrainPartDefinition;

/// The game's one way to its content: pictures, themes, train graphics, skeletons and sounds.
class IContentResourceService : public core::IResourceManager {
public:
    // Null until `createStorage`.
    virtual Ref<IResourcesContext> resourcesContext() const = 0;
    virtual Ref<core::ResourceCache> resourceCache() const = 0;
    virtual Ref<core::ResourceManager> resourceManager() const = 0;

    /// Takes over the storage and loads the core atlas. `ContentResourceServiceEvent` READY or ERROR follows.
    virtual void createStorage(core::IStorage* storage, std::string_view filelist) = 0;

    // Pictures of the core atlas, which are null until READY.

    /// For "loco" or "wagon"; any other name throws.
    virtual Ref<zentile::GTexture> getPlaceholder(const std::string& name) const = 0;
    /// For the object type of a building, decoration, flag or blocker; any other name throws.
    virtual Ref<BuildableImagePlaceholderVO> getBuildablePlaceholderVO(const std::string& name) const = 0;
    virtual Ref<zentile::GTexture> getLoadingTexture() const = 0;
    virtual Ref<zentile::GTexture> getSnowFlakeTexture() const = 0;
    virtual Ref<zentile::GTexture> getRainDropTexture() const = 0;
    virtual Ref<zentile::GTexture> getRainOverlayTexture() const = 0;
    virtual Ref<zentile::GTexture> getSteamEmitterTexture(bool isDay) const = 0;
    virtual Ref<zentile::GTexture> getDieselEmitterTexture(bool isDay) const = 0;

    // Pictures of the balloon and chest atlas. They are null until the first BALLOONS_CHESTS_UPDATED, and end after the
    // next.

    virtual Ref<zentile::GTexture> getBalloonPartTexture(const std::string& partId) const = 0;
    virtual Ref<zentile::GTexture> getBalloonAnimationTexture(int frame) const = 0;
    virtual Ref<zentile::GTexture> getChestPartTexture(const std::string& partId) const = 0;
    virtual Ref<zentile::GTexture> getChestParachuteTexture() const = 0;
    /// BALLOONS_CHESTS_UPDATED or ERROR follows, unless that atlas is the current one or a switch is under way.
    virtual void loadBalloonsChestsAtlas(const std::string& atlasName) = 0;
    /// True when that atlas has loaded, is in use, and no switch to another is under way.
    virtual bool isBalloonsChestsAtlasLoaded(const std::string& atlasName) const = 0;

    // A caller detains these handles for as long as it uses their resources, which it reads with `MVResourceBuilder`.

    virtual Ref<core::ResourceHandle> getTexture(const std::string& resourceId) = 0;
    virtual Ref<core::ResourceHandle> getBuildableSelectionMap(const BuildableDefinition* definition) = 0;
    virtual Ref<core::ResourceHandle> getBuildableTexture(const BuildableDefinition* definition, bool isDay) = 0;
    virtual Ref<core::ResourceHandle> getBuildablePreviewTexture(const BuildableDefinition* definition, bool isDay) = 0;
    virtual Ref<core::ResourceHandle> getSpine(const BuildableDefinition* definition, bool isDay) = 0;
    virtual Ref<core::ResourceHandle> getSpineResource(const std::string& resourceId) = 0;
    /// Never fails: it is tried until it loads.
    virtual Ref<core::ResourceHandle> getTheme(const std::string& themeType, const std::string& themeId,
                                               bool isDay) = 0;
    virtual Ref<core::ResourceHandle> getZentileStructure(const TrainPartDefinition* definition, bool isDay) = 0;
    virtual Ref<core::ResourceHandle> getSound(const std::string& soundName) = 0;
    /// Never fails: it is tried until it loads.
    virtual Ref<core::ResourceHandle> getDestinationData(const std::string& destinationId) = 0;
    virtual Ref<core::ResourceGroup> getResourceGroup(const core::ResourceGroupRequest& request,
                                                      const std::string& queueId = {}) = 0;
};

} // namespace duzeva::game
