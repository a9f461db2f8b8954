#pragma once

#include "game/model/content/IResourcesContext.h"

#include <unordered_map>

namespace duzeva::core {
class ResourceHandle;
class ResourceManager;
} // namespace duzeva::core

namespace duzeva::game {

/// Binds components to picture handles, and owns each handle for as long as a component is bound to it.
class ResourcesContext final : public IResourcesContext {
public:
    explicit ResourcesContext(Ref<core::ResourceManager> resourceManager)
        : _resourceManager(std::move(resourceManager)) {}

    /// Empty for a bulk without an item. Throws for a kind of definition that has no thumbnails.
    static std::string getThumbResourceId(const Definition* definition);

    void loadTexture(ui::IHaveSkin* component, const std::string& resourceId) override;
    void loadMaterialIconRenderer(IAttributeIconRow* renderer, ui::UIFactory* factory, const std::string& materialId,
                                  bool small) override;
    bool loadMaterialIcon(ui::IHaveSkin* component, ui::UIFactory* factory, const std::string& materialId,
                          bool small) override;
    void loadSkinThumb(ui::IHaveSkin* component, const Definition* definition) override;
    void loadSkinAchievementThumb(ui::IHaveSkin* component, const AchievementDefinition* definition) override;
    void loadSkinContractorAvatar(ui::IHaveSkin* component, const std::string& contractorResourceId) override;
    void loadSkinContractorArtwork(ui::IHaveSkin* component, const ContractorDefinition* definition) override;
    void loadSkinContractorPactio(ui::IHaveSkin* component) override;
    void loadSkinDestinationThumb(ui::IHaveSkin* component, const DestinationDefinition* definition) override;
    void loadSkinBPack(ui::IHaveSkin* component, const std::string& pictureId) override;
    void loadSkinGui(ui::IHaveSkin* component, const std::string& pictureId) override;
    void loadAvatarSkin(ui::IHaveSkin* component, const IAvatarData* avatar, int width = DEFAULT_AVATAR_SIZE,
                        int height = DEFAULT_AVATAR_SIZE) override;
    void loadSkinWatermark(ui::IHaveSkin* component, const std::string& pictureId) override;
    void loadSkinMuseumLevel(ui::IHaveSkin* component, const MuseumLevelDefinition* definition) override;
    void loadLocation(ui::IHaveSkin* component, const LocationDefinition* definition) override;

    void releaseSkin(ui::IHaveSkin* component) override;
    void disposeResourcePromises() override;

private:
    /// Identifies a component, which may have been freed since. It is never followed.
    using ComponentKey = const Object*;

    struct Binding {
        Weak<ui::IHaveSkin> component;
        Ref<core::ResourceHandle> handle;
    };

    void loadBitmap(ui::IHaveSkin* component, const std::string& resourceId, const std::string& cacheGroup = {});
    void registerComponent(ui::IHaveSkin* component, core::ResourceHandle* handle);
    void unregisterComponent(ComponentKey key);
    void resolveHandler(core::ResourceHandle* handle);
    void scheduleSweep();
    void dropDeadComponents();

    Ref<core::ResourceManager> _resourceManager;
    /// In the order in which they were bound.
    std::unordered_map<Ref<core::ResourceHandle>, std::vector<ComponentKey>> _handleToComponentsDict;
    std::unordered_map<ComponentKey, Binding> _componentsDict;
    bool _isSweepScheduled = false;
};

} // namespace duzeva::game
