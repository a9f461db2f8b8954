#pragma once

#include "zentile2d/ui/element/GUIElement.h"

namespace duzeva::core {
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::zentile {
class GSpine;
} // namespace duzeva::zentile

namespace duzeva::game {

class BuildableDefinition;
struct SpineData;

/// One building, decoration or flag in an item's preview, by day or by night: its looping animation where it has one
/// and the player allows animated buildings, else its still picture. It loads its graphics itself and shows nothing
/// until they arrive; a failed load leaves it empty.
class BuildableGUIElement final : public zentile::GUIElement {
public:
    static constexpr const char* PREVIEW_SPINE_SKIN_ID = "PREVIEW_SPINE_SKIN_ID";
    static constexpr const char* PROTOTYPE_NAME = "BuildableGUIElement";
    static constexpr const char* PROTOTYPE_DEFAULT_CHILD_GROUP = "default";

    static void describe(ClassBuilder<BuildableGUIElement>& c);

    /// `scale` is 1, or 2 for a zoomed-in preview. A resource that is loaded already is shown before this returns.
    BuildableGUIElement(BuildableDefinition* buildableDefinition, bool isDay, double scale);

    void dispose() override;
    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

    /// Drops the graphics and lets go of the resources; the element stays, empty.
    void releaseResources();

    bool holdsResource() const { return _spineResourceHandle || _imageResourceHandle; }
    const Ref<zentile::GSpine>& spine() const { return _spine; }
    const Ref<zentile::GUISkin>& previewSkin() const { return _spineSkin; }

private:
    void onSpineComplete(core::ResourceHandle* resourceHandle);
    void onTextureComplete(core::ResourceHandle* resourceHandle);
    void failed(const char* what, const std::string& error);

    Ref<BuildableDefinition> _buildableDefinition;
    double _scale;
    Ref<zentile::GSpine> _spine;
    Ref<zentile::GUISkin> _spineSkin;
    Ref<SpineData> _spineData;
    Ref<core::ResourceHandle> _spineResourceHandle;
    Ref<core::ResourceHandle> _imageResourceHandle;
};

} // namespace duzeva::game
