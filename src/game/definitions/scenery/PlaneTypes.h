/*
 * Gives the plane names that a theme's XML supplies as text one spelling in code, as compile-time
 * constants.
 */
#pragma once

namespace duzeva::game {

/// The kinds of plane that a theme can name. Any other name gives an empty plane.
struct PlaneTypes {
    // These are plain C strings, so `==` between two of them compares addresses. One side has to
    // be a string object or a string view for the text itself to be compared.
    static constexpr const char* TRAIN_PLANE = "TrainPlane";
    // The values have to equal the theme's text letter for letter, so a spelling such as
    // "Offseted" is part of the data format. The constant can be renamed freely, but its text can
    // change only together with the themes that use it.
    static constexpr const char* TRAIN_PLANE_FRG_OFFSETED = "TrainPlaneFrgOffseted";
    static constexpr const char* TRAIN_PLANE_TRAINRIDE = "TrainPlaneTrainRide";
    static constexpr const char* BUILD_PLANE = "BuildPlane";
    static constexpr const char* BUILD_PLANE_DESTINATION = "BuildPlaneDestination";
    static constexpr const char* BUILD_PLANE_METROPOLIS = "BuildPlaneMetropolis";
    static constexpr const char* BUILD_PLANE_LONDON = "BuildPlaneLondon";
    static constexpr const char* CLOUD_PLANE = "CloudPlane";
    static constexpr const char* SCREEN_PLANE = "ScreenPlane";
    static constexpr const char* SCREEN_PLANE_CLOCKWORK = "ScreenPlaneClockwork";
    static constexpr const char* SCREEN_PLANE_LONDON = "ScreenPlaneLondon";
    static constexpr const char* SCREEN_PLANE_OFFSETED = "ScreenPlaneOffseted";
    static constexpr const char* SCREEN_PLANE_RIVERSIDE = "ScreenPlaneRiverside";
    static constexpr const char* SCREEN_PLANE_TRAINRIDE = "ScreenPlaneTrainRide";
    static constexpr const char* SMOG_PLANE = "SmogPlane";
    static constexpr const char* BACKGROUND_PLANE = "BackgroundPlane";
    static constexpr const char* BACKGROUND_PLANE_TRAINRIDE = "BackgroundPlaneTrainRide";
    static constexpr const char* WATER_PLANE = "WaterPlane";
    static constexpr const char* BAT_PLANE = "BatPlane";
    static constexpr const char* AURORA_PLANE = "AuroraPlane";
    static constexpr const char* ACTOR_PLANE = "ActorPlane";
};

} // namespace duzeva::game
