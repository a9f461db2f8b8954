#pragma once

namespace duzeva::game {

/// The few game settings that records read without the settings service, which keeps them up to date.
struct GameSettingValues {
    /// Divides the trip times of local destinations.
    static inline int TRAIN_SPEED = 1;
    /// Divides the trip and wait times of international trains and contractors.
    static inline int SHIPMENT_TRAIN_SPEED = 1;
    /// For how many milliseconds after its departure an international train can be cancelled.
    static inline int SHIPMENT_CANCEL_TIME = 600000;
    /// A cancelled local train is home again this many milliseconds after its departure, at the earliest.
    static inline int MOVE_BACK_TRAIN_CANCEL_TIME = 420000;
};

} // namespace duzeva::game
