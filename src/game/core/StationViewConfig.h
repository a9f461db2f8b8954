#pragma once

namespace duzeva::game {

/// The measures of the station scene. Themes and the build grid are authored in units of half a scene unit.
struct StationViewConfig {
    /// In scene units.
    static constexpr int WORLD_WIDTH = 4500;
    /// The widest station, in grid cells.
    static constexpr int MAX_STATION_GRIDS = 370;
    /// One grid cell, in authoring units.
    static constexpr int BASE_GRID_SIZE = 20;
    /// The widest station, in scene units.
    static constexpr int MAX_STATION_WIDTH = MAX_STATION_GRIDS * BASE_GRID_SIZE / 2;

    /// The stage's measures before the station view has measured the window, in pixels.
    static constexpr double REFERENCE_STAGE_WIDTH = 800;
    static constexpr double REFERENCE_STAGE_HEIGHT = 600;

    // In pixels. Only the station view writes these.
    static inline double STAGE_WIDTH = REFERENCE_STAGE_WIDTH;
    static inline double STAGE_HEIGHT = REFERENCE_STAGE_HEIGHT;
    /// Whether STAGE_WIDTH is the window's, as the station view measures it at a resize, or still the reference
    /// width above, which is made for a window 720 pixels high.
    static inline bool STAGE_WIDTH_MEASURED = false;
    /// The height of the button bar, by which the scene is lifted.
    static inline double BOTTOM_OFFSET = 0;

    /// Back to the measures above as they are before the first resize, for a game started after another in the same
    /// process: its new cameras frame the station as the first game's did.
    static void reset();
};

} // namespace duzeva::game
