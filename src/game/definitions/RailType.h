#pragma once

namespace duzeva::game {

/// The kinds of rails. A train only runs on those of its era.
struct RailType {
    /// Steam, diesel and electric trains, and parts of no era.
    static constexpr const char* CASSIC = "1";
    static constexpr const char* MAGLEV = "2";
    static constexpr const char* HYPERLOOP = "3";
};

} // namespace duzeva::game
