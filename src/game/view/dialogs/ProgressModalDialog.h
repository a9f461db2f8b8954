#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IContentResourceService;

/// The wait window, which covers the game while it waits for the server or for content. Only its opener closes it,
/// through the responder; the back key does not.
class ProgressModalDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<ProgressModalDialog>& c);

    /// The caption without a `ProgressModalDialogData`.
    static constexpr const char* DEFAULT_CAPTION = "HUD21";
    static constexpr const char* FALLBACK_PICTURE = "time-icon";

    void created() override;
    void init() override;
    void destroy() override;

private:
    Ref<IContentResourceService> contentResourceService;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblCaptionText;
};

} // namespace duzeva::game
