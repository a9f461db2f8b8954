#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::core {
class ILogger;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::zentile {
class GNode;
class GSprite;
class GTexture;
} // namespace duzeva::zentile

namespace duzeva::game {

class BuildableDTO;
class IEditModeDelegate;

/// The item that the player places or moves in edit mode: one or more copies of its picture side by side, tinted green
/// where it may stand and red where it may not. It shows the picture that it is given until its own has loaded.
class DummyBuildable final : public Object {
public:
    static constexpr int NONE_COLOR = 0xFFFFFF;
    static constexpr int VALID_COLOR = 0x00FF00;
    static constexpr int INVALID_COLOR = 0xFF0000;

    DummyBuildable(IEditModeDelegate* controller, BuildableDTO* buildableDTO, zentile::GTexture* temporaryTexture,
                   double baseScale, bool isDay);
    void onConstructed() override;

    void setSelected(bool value);
    void setPlacementValid(bool value);
    const std::string& getObjTypeId() const;
    /// The width in cells of a building; 0 for the other kinds.
    int getContentWidth() const;
    double planeScale() const { return _planeScale; }
    void setPlaneScale(double value);
    const Ref<BuildableDTO>& buildableDTO() const { return _buildableDTO; }
    /// Pixels on its plane, before the definition's anchor.
    int gridX() const { return _gridX; }
    void setGridX(int value);
    /// The definition's width at scale 1.
    double getWidth() const;
    /// With the item, each time it gets a texture.
    core::Signal1<DummyBuildable*>& onCompleteSignal() { return _onCompleteSignal; }
    const Ref<zentile::GNode>& node() const { return _node; }
    const std::vector<Ref<zentile::GSprite>>& sprites() const { return _sprites; }
    const Ref<zentile::GTexture>& texture() const { return _texture; }
    /// 0xRRGGBB.
    int tintColor() const { return _tintColor; }
    void dispose();

private:
    void updateTintColor();
    void rescaleImage();
    void loadRealSizeTexture();
    void onAssetComplete(core::ResourceHandle* handle);
    void setTexture(zentile::GTexture* texture);
    void updateImagePos();

    Ref<core::ILogger> _logger;
    Ref<BuildableDTO> _buildableDTO;
    double _planeScale = 1;
    core::Signal1<DummyBuildable*> _onCompleteSignal;
    Ref<zentile::GNode> _node;
    bool _selected = false;
    bool _isDay;
    int _gridX = 0;
    int _tintColor = NONE_COLOR;
    Ref<zentile::GTexture> _texture;
    Ref<core::ResourceHandle> _realTextureResourceHandle;
    Ref<IEditModeDelegate> _controller;
    std::vector<Ref<zentile::GSprite>> _sprites;
};

} // namespace duzeva::game
