/*
 * Declares the single service through which the game reaches its content. The const getters hand
 * out textures directly, whereas the loading requests return a handle that may still be
 * incomplete. Private members hold the storage, the resource manager that works on it and the
 * shared atlases, each by reference. Balloon and chest pictures depend on an atlas chosen by name
 * at run time, so it has a load call and a query of its own beside the texture getters.
 */
#pragma once

#include "game/model/content/IContentResourceService.h"

namespace duzeva::zentile {
// Declared by name only, as the class just holds a reference to it; code that calls into an atlas
// needs its full header.
class GTextureAtlas;
}

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ICoreConfig;

/// Serves the content storage, and keeps the two atlases that the whole station shares.
class ContentResourceService final : public IContentResourceService {
public:
    static void describe(ClassBuilder<ContentResourceService>& c);

    Ref<IResourcesContext> resourcesContext() const override;
    Ref<core::ResourceCache> resourceCache() const override;
    Ref<core::ResourceManager> resourceManager() const override;

    void createStorage(core::IStorage* storage, std::string_view filelist) override;

    Ref<zentile::GTexture> getPlaceholder(const std::string& name) const override;
    Ref<BuildableImagePlaceholderVO> getBuildablePlaceholderVO(const std::string& name) const override;
    Ref<zentile::GTexture> getLoadingTexture() const override;
    Ref<zentile::GTexture> getSnowFlakeTexture() const override;
    Ref<zentile::GTexture> getRainDropTexture() const override;
    Ref<zentile::GTexture> getRainOverlayTexture() const override;
    Ref<zentile::GTexture> getSteamEmitterTexture(bool isDay) const override;
    Ref<zentile::GTexture> getDieselEmitterTexture(bool isDay) const override;

    Ref<zentile::GTexture> getBalloonPartTexture(const std::string& partId) const override;
    Ref<zentile::GTexture> getBalloonAnimationTexture(int frame) const override;
    Ref<zentile::GTexture> getChestPartTexture(const std::string& partId) const override;
    Ref<zentile::GTexture> getChestParachuteTexture() const override;
    void loadBalloonsChestsAtlas(const std::string& atlasName) override;
    // Takes the name because there is one atlas field for balloons and chests, not one for each
    // name: a caller has to ask about the very atlas it needs.
    bool isBalloonsChestsAtlasLoaded(const std::string& atlasName) const override;

    // The result is a handle, not the texture: check `isReady` or add a completion callback before
    // reading `resource`, then cast that with `MVResourceBuilder`.
    Ref<core::ResourceHandle> getTexture(const std::string& resourceId) override;
    Ref<core::ResourceHandle> getBuildableSelectionMap(const BuildableDefinition* definition) override;
    Ref<core::ResourceHandle> getBuildableTexture(const BuildableDefinition* definition, bool isDay) override;
    Ref<core::ResourceHandle> getBuildablePreviewTexture(const BuildableDefinition* definition, bool isDay) override;
    Ref<core::ResourceHandle> getSpine(const BuildableDefinition* definition, bool isDay) override;
    Ref<core::ResourceHandle> getSpineResource(const std::string& resourceId) override;
    Ref<core::ResourceHandle> getTheme(const std::string& themeType, const std::string& themeId, bool isDay) override;
    Ref<core::ResourceHandle> getZentileStructure(const TrainPartDefinition* definition, bool isDay) override;
    Ref<core::ResourceHandle> getSound(const std::string& soundName) override;
    Ref<core::ResourceHandle> getDestinationData(const std::string& destinationId) override;
    Ref<core::ResourceGroup> getResourceGroup(const core::ResourceGroupRequest& request,
                                              const std::string& queueId = {}) override;
    // The data type tells the form of the file; pass `CUSTOM_DATA_TYPE` where the loader picks
    // that form itself.
    Ref<core::ResourceHandle> getResourceHandle(const std::string& resourceId, const std::string& resourceDataType,
                                                const std::string& resourceQueueId = {}) override;

    void destroy();

    Ref<core::IApplicationContext> context;
    Ref<ICoreConfig> coreConfig;

private:
    // Expects one of the `DuzevaResourceType` constants, since `DuzevaResourceManager` throws for
    // a type that its loader table does not list.
    Ref<core::ResourceHandle> request(const char* resourceType, const std::string& resourceId,
                                      const std::string& queueId = {});
    void startPreload();
    void onPlaceholdersComplete(core::ResourceGroup* group);
    void onBalloonsChestsComplete(core::ResourceHandle* handle);
    // Takes the reference itself by reference, so that it can change the field passed in; both
    // handle fields below fit.
    void releaseAtlas(Ref<core::ResourceHandle>& handle);
    void dispatchError(const std::string& message);

    Ref<core::IStorage> _storage;
    Ref<core::ResourceManager> _resourceManager;
    Ref<core::ResourceGroup> _preloadResourceGroup;
    Ref<IResourcesContext> _resourcesContext;
    Ref<zentile::GTextureAtlas> _pngAtlas;
    Ref<zentile::GTextureAtlas> _balloonsChestsAtlas;
    /// The atlas that was asked for last and, while that loads, the one before it.
    Ref<core::ResourceHandle> _balloonsChestsHandle;
    Ref<core::ResourceHandle> _balloonsChestsHandlePrevious;
};

} // namespace duzeva::game
