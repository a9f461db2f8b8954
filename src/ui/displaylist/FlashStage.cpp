/*
 * Keeps one display stage for the whole process and connects it to the engine's pointer input and
 * the frame loop. flashStage makes these connections when the engine does not have the capture
 * yet. From then on each pointer input goes through StagePointer to the stage, whose answer
 * decides whether it is marked as captured.
 */
#include "ui/displaylist/FlashStage.h"

#include "display/DisplayStage.h"
#include "host/FrameLoop.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/input/GMouseInput.h"

#include <algorithm>
#include <limits>

namespace duzeva::ui {

using display::DisplayStage;
using display::PointerReport;

namespace {

/// Hands the engine's pointer input to the stage, and marks what the stage took as captured.
class StagePointer final : public virtual Object {
public:
    explicit StagePointer(DisplayStage* stage) : stage(stage) {}

    void capture(zentile::GMouseInput* input) const {
        using namespace zentile::GMouseInputType;
        // A resting pointer is reported as a move too; input of a type that is not listed is left
        // untouched.
        static constexpr std::pair<std::string_view, PointerReport> REPORTS[] = {
            {MOUSE_MOVE, PointerReport::Move}, {MOUSE_STILL, PointerReport::Move},  {MOUSE_DOWN, PointerReport::Down},
            {MOUSE_UP, PointerReport::Up},     {MOUSE_WHEEL, PointerReport::Wheel},
        };
        const auto report = std::ranges::find(REPORTS, input->type, &std::pair<std::string_view, PointerReport>::first);
        if (report == std::end(REPORTS)) {
            return;
        }
        // A pointer that has left the window is over nothing.
        constexpr double NOWHERE = -std::numeric_limits<double>::infinity();
        const double x = input->mouseOut ? NOWHERE : input->contextX;
        const double y = input->mouseOut ? NOWHERE : input->contextY;
        if (stage->pointer(report->second, x, y, input->buttonDown, input->delta)) {
            // Only ever set, so a mark that the input already carries survives when the stage
            // declines it.
            input->captured = true;
        }
    }

    const Ref<DisplayStage> stage;
};

} // namespace

Ref<DisplayStage> flashStage() {
    // It lives as long as the process.
    static const Ref<StagePointer>& pointer = *new Ref<StagePointer>(make<StagePointer>(make<DisplayStage>()));
    // Bound to the same object on each call, so that the engine can recognise a capture it already
    // holds.
    const Callback<zentile::GMouseInput*> capture = bound(pointer, &StagePointer::capture);
    zentile::Zentile2D& engine = *zentile::Zentile2D::getInstance();
    if (!engine.hasPointerCapture(capture)) {
        // Reset before it joins the new frame loop, so that nothing shown under an earlier engine
        // start is carried over.
        pointer->stage->reset();
        host::loop().add(pointer->stage);
        engine.addPointerCapture(capture, true);
    }
    return pointer->stage;
}

} // namespace duzeva::ui
