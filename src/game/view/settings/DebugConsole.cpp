/*
 * Shows the static lines in one label shared by the whole program, whose reference doubles as the
 * open flag.
 */
#include "game/view/settings/DebugConsole.h"

#include "runtime/Text.h"
#include "ui/base/UIFramework.h"
#include "ui/control/RichLabel.h"
#include "ui/util/UITextFormat.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

void DebugConsole::open(ui::UIFactory* uiFactory) {
    if (isOpen()) {
        return;
    }
    const auto& framework = uiFactory->framework();
    richLabel = make<ui::RichLabel>(uiFactory);
    richLabel->setX(70);
    richLabel->setY(70);
    richLabel->setVisible(false);
    richLabel->setWidth(framework->stageWidth() - 20);
    richLabel->setHeight(framework->stageHeight() - 80);
    // The lines are joined once here, so those added later show only after closing and opening
    // again.
    richLabel->setHtmlText(text::join(lines, "\n"));

    const auto format = make<ui::UITextFormat>();
    format->font = "Consolas";
    format->size = 30;
    richLabel->setTextFormat(format);
    richLabel->setWordWrap(true);
    richLabel->setSkin(framework->quadFrom(0xFF0000, 0.5));

    // The label is attached while hidden and shown once fully set up.
    framework->addChildAt(richLabel, std::numeric_limits<int>::max());
    richLabel->setVisible(true);
}

void DebugConsole::close() {
    if (isOpen()) {
        // The field is emptied first, so isOpen is already false while the label is disposed of.
        std::exchange(richLabel, nullptr)->dispose();
    }
}

} // namespace duzeva::game
