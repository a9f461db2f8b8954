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

    // In pixels. Only the station view writes these.
    static inline double STAGE_WIDTH = 800;
    static inline double STAGE_HEIGHT = 600;
    /// Whether STAGE_WIDTH is the window's, as the station view measures it at a resize, or still the reference
    /// width above, which is made for a window 720 pixels high.
    static inline bool STAGE_WIDTH_MEASURED = false;
    /// The height of the button bar, by which the scene is lifted.
    static inline double BOTTOM_OFFSET = 0;
};

} // namespace duzeva::game
