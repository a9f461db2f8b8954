#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class ChestVO;
class ExtensionData;

/// The chest whose rewards the popup lists.
class ChestScreenData final : public IViewData {
public:
    explicit ChestScreenData(Ref<ChestVO> chestVO) : chestVO(std::move(chestVO)) {}

    Ref<ChestVO> chestVO;
};

/// The extension whose purchase would refit the station's rails.
class HyperloopRefitConfirmDialogData final : public IViewData {
public:
    explicit HyperloopRefitConfirmDialogData(Ref<ExtensionData> extensionData)
        : extensionData(std::move(extensionData)) {}

    Ref<ExtensionData> extensionData;
};

} // namespace duzeva::game
