#pragma once

namespace duzeva::game {

/// The first state group of "mainUIView": what the main interface shows. Its parts read it from the shared view.
struct MainUIState {
    static constexpr const char* STATION = "STATION";
    static constexpr const char* EDIT = "EDIT";
    static constexpr const char* DESTINATION = "DESTINATION";
    static constexpr const char* CONTRACTOR = "CONTRACTOR";
    static constexpr const char* FRIEND = "FRIEND";
};

} // namespace duzeva::game
