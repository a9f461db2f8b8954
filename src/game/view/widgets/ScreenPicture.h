#pragma once

namespace duzeva::ui {
class IBaseControl;
} // namespace duzeva::ui

namespace duzeva::game {

/// Places the picture that fills a whole screen, drawn for a screen of 1280x720 units, so that it covers a screen of
/// this size at its own shape: centred, with what a squarer or a wider screen cannot hold of it past the screen's
/// edges, rather than stretched out of shape.
void coverScreenWithPicture(ui::IBaseControl& picture, double screenWidth, double screenHeight);

} // namespace duzeva::game
