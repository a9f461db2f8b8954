#include "StationScene.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/view/station/planes/Plane.h"
#include "host/testing/OffscreenGraphics.h"

#include <fstream>

namespace duzeva::game {
namespace {

class StationPicture : public StationScene {
protected:
    /// Draws a frame, and keeps it where a developer can look at it.
    void screenshot(const std::string& name) {
        drawFrame();
        const auto png = host::graphics().readScreen().encodePng();
        std::ofstream(std::filesystem::temp_directory_path() / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    host::OffscreenGraphics renderer{800, 600};
};

TEST_F(StationPicture, TheMainStationByDay) {
    show(game.mainStation(), theme("station"));
    screenshot("station-day");
}

} // namespace
} // namespace duzeva::game
