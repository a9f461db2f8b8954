/*
 * Turns a cursor position into a wagon index and places the marker button there. Wagon widths
 * become a list of borders measured from the train's left end, the cursor is matched against a
 * zone around each, and the match supplies both the marker's position and the drop index. move()
 * runs this chain for each cursor position, and the static steps can be used without a marker.
 */
#include "game/view/trains/assembly/dragdrop/PlaceHolder.h"

#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "ui/control/button/Button.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

PlaceHolder::PlaceHolder(Ref<ui::Button> btnWagonDrop) : _btnWagonDrop(std::move(btnWagonDrop)) {}

// Wagons are drawn right to left behind the locomotive, so the left end stands for index n. Widths
// {100.2, 80} give {0, 2}, then {80, 1}, then {181, 0}, since each width is rounded up before it
// is added. An empty list still gives {0, 0}, the place for a first wagon.
std::vector<DragDropBorderDTO> PlaceHolder::getWagonBorders(const std::vector<double>& wagonWidths) {
    const int count = static_cast<int>(wagonWidths.size());
    std::vector<DragDropBorderDTO> borders{{0, count}};
    int sum = 0;
    for (int i = count - 1; i >= 0; --i) {
        sum += static_cast<int>(std::ceil(wagonWidths[static_cast<std::size_t>(i)]));
        borders.push_back({sum, i});
    }
    return borders;
}

std::vector<DragDropBorderDTO> PlaceHolder::getWagonBorders(const ZentileTrain& train) {
    std::vector<double> widths;
    for (int i = 0; i < train.numWagons(); ++i) {
        const auto part = train.getWagonPart(i);
        // A wagon without a part counts as width 0 but keeps its entry, so the later indices stay
        // aligned.
        widths.push_back(part ? part->width() : 0);
    }
    return getWagonBorders(widths);
}

// With the train at 10 and a zone width of 40, the border at 80 answers to cursors between 70 and
// 110, both ends excluded.
std::optional<DragDropBorderDTO> PlaceHolder::borderAt(double mouseX, double trainX,
                                                       const std::vector<DragDropBorderDTO>& borders,
                                                       double wagonDropAreaWidth) {
    const double half = wagonDropAreaWidth * 0.5;
    for (const DragDropBorderDTO& border : borders) {
        if (trainX + border.x - half < mouseX && mouseX < trainX + border.x + half) {
            return border;
        }
    }
    return std::nullopt;
}

std::optional<DragDropBorderDTO> PlaceHolder::getWagonBorderAtMousePosition(double mouseX, Train2DModelRenderer* train,
                                                                            double wagonDropAreaWidth) {
    if (!train || !train->train()) {
        return std::nullopt;
    }
    return borderAt(mouseX, train->localToGlobal({}).x, getWagonBorders(*train->train()), wagonDropAreaWidth);
}

void PlaceHolder::move(double mouseX, Train2DModelRenderer* train) {
    // Cleared first, so that an early return cannot leave the index of an earlier position behind.
    _dropIndex = -1;
    if (!train || !train->train() || !train->train()->getLocoPart()) {
        return;
    }
    const int position = getWagonPositionAt(mouseX, train);
    _dropIndex = calculateDropIndex(mouseX, train);
    if (position < 0) {
        hidePlaceHolder();
    } else {
        showPlaceHolder(getPlaceholderPosition(position, train));
    }
}

// Takes global coordinates and subtracts the parent's origin: x 80 under a parent at 50 becomes
// 30.
void PlaceHolder::showPlaceHolder(zentile::GPoint position) {
    const auto parent = _btnWagonDrop->parent();
    const zentile::GPoint origin = parent ? parent->localToGlobal({}) : zentile::GPoint();
    _btnWagonDrop->setX(position.x - origin.x);
    _btnWagonDrop->setY(position.y - origin.y);
    _btnWagonDrop->setVisible(true);
}

void PlaceHolder::hidePlaceHolder() {
    _btnWagonDrop->setX(0);
    _btnWagonDrop->setY(0);
    _btnWagonDrop->setVisible(false);
}

// Centres the marker on x, using its width as its height too. With width 40, x 100 and a train 60
// high at y 300, the result is (80, 310) on mobile and (80, 260) otherwise.
zentile::GPoint PlaceHolder::getPlaceholderPosition(int x, Train2DModelRenderer* train) const {
    const double width = _btnWagonDrop->width();
    const zentile::GPoint origin = train->localToGlobal({});
    const double y = ui::ViewFactory::isMobile() ? origin.y + train->height() * 0.5 - width * 0.5 : origin.y - width;
    return {x - width * 0.5, y};
}

int PlaceHolder::getWagonPositionAt(double mouseX, Train2DModelRenderer* train) const {
    const auto border = getWagonBorderAtMousePosition(mouseX, train, _btnWagonDrop->width());
    if (!border) {
        return -1;
    }
    // Rounded up to a whole global coordinate, as the placement takes an int.
    return static_cast<int>(std::ceil(train->localToGlobal({}).x + border->x));
}

int PlaceHolder::calculateDropIndex(double mouseX, Train2DModelRenderer* train) const {
    const auto border = getWagonBorderAtMousePosition(mouseX, train, _btnWagonDrop->width());
    return border ? border->wagonIndex : -1;
}

} // namespace duzeva::game
