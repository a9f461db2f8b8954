#include "StationScene.h"
#include "game/core/DayPart.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/view/station/planes/Plane.h"
#include "host/testing/OffscreenGraphics.h"

#include <fstream>

namespace duzeva::game {
namespace {

constexpr const char* WIDE = R"({"width": 120, "rail_count": 2, "buildline_count": 5})";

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
    show(game.addStation(WIDE), theme("station"));
    screenshot("station-day");
}

TEST_F(StationPicture, TheMainStationByNight) {
    show(game.addStation(R"({"width": 120, "rail_count": 2, "buildline_count": 5, "day_part": "2"})"),
         theme("station", false));
    screenshot("station-night");
}

TEST_F(StationPicture, ADestinationByDay) {
    show(game.addStation(WIDE), theme("destination"));
    screenshot("destination-day");
}

} // namespace
} // namespace duzeva::game
