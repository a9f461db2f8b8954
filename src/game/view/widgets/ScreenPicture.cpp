/*
 * Works out a centred placement that covers the screen and writes it to the control.
 */
#include "game/view/widgets/ScreenPicture.h"

#include "ui/base/IBaseControl.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr double PICTURE_WIDTH = 1280;
constexpr double PICTURE_HEIGHT = 720;

} // namespace

void coverScreenWithPicture(ui::IBaseControl& picture, double screenWidth, double screenHeight) {
    // The larger ratio leaves neither side short: for 1024x768, max(0.8, 1.067) gives about
    // 1365x768 at x = -170.7, y = 0.
    const double scale = std::max(screenWidth / PICTURE_WIDTH, screenHeight / PICTURE_HEIGHT);
    const double width = PICTURE_WIDTH * scale;
    const double height = PICTURE_HEIGHT * scale;
    picture.setX((screenWidth - width) / 2);
    picture.setY((screenHeight - height) / 2);
    picture.setWidth(width);
    picture.setHeight(height);
}

} // namespace duzeva::game
