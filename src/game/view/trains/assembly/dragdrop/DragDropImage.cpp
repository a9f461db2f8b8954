/*
 * Moves the carried picture, tells a press from a drag and scrolls the strip. In both managers'
 * frame callbacks `DragDropMove` comes first: until it counts as initialized, neither the picture
 * nor the scroller is moved. After that the picture is placed anew from the cursor at each call,
 * so it needs no offset kept between frames.
 */
#include "game/view/trains/assembly/dragdrop/DragDropImage.h"

#include "game/core/StaticContext.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"
#include "game/view/trains/assembly/dragdrop/ICYDragDropControllerDelegate.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {
namespace {

zentile::GPoint parentOrigin(const ui::IBaseControl& control) {
    const auto parent = control.parent();
    return parent ? parent->localToGlobal({}) : zentile::GPoint();
}

} // namespace

DragDropImage::DragDropImage(Ref<ui::Image> imgDragDrop, double scale)
    : _imgDragDrop(std::move(imgDragDrop)), _scale(scale) {}

void DragDropImage::setup(ui::IHaveSkin* image) {
    _imgDragDrop->setVisible(true);
    _imgDragDrop->setScaleX(_scale);
    _imgDragDrop->setScaleY(_scale);
    // A null image leaves the control visible but with no skin and no size.
    _imgDragDrop->setSkin(image ? image->skin().get() : nullptr);
    _imgDragDrop->setWidth(image ? image->width() : 0);
    _imgDragDrop->setHeight(image ? image->height() : 0);
    updateImagePosition();
}

void DragDropImage::wagonSetup(TrainPartDefinition* wagonPartDef, double width, double height) {
    if (const auto content = YardSupport::resources(); content && wagonPartDef) {
        content->loadSkinThumb(_imgDragDrop, wagonPartDef);
    }
    _imgDragDrop->setVisible(true);
    _imgDragDrop->setScaleX(_scale);
    _imgDragDrop->setScaleY(_scale);
    _imgDragDrop->setWidth(width);
    _imgDragDrop->setHeight(height);
    updateImagePosition();
}

void DragDropImage::move() {
    updateImagePosition();
}

void DragDropImage::updateImagePosition() {
    const zentile::GPoint origin = parentOrigin(*_imgDragDrop);
    // The position is in the parent's coordinates: with the cursor at 400, a width of 100 and the
    // parent's origin at 30, x is 400 - 50 - 30 = 320.
    _imgDragDrop->setX(DragDropCursor::mouseX() - _imgDragDrop->width() * 0.5 - origin.x);
    _imgDragDrop->setY(DragDropCursor::mouseY() - _imgDragDrop->height() * 0.5 - origin.y);
}

void DragDropImage::reset() {
    _imgDragDrop->setVisible(false);
    _imgDragDrop->setWidth(0);
    _imgDragDrop->setHeight(0);
    _imgDragDrop->setX(0);
    _imgDragDrop->setY(0);
    if (const auto content = YardSupport::resources()) {
        content->releaseSkin(_imgDragDrop);
    }
    // A tile's picture was only borrowed.
    _imgDragDrop->setSkin(nullptr);
}

bool DragDropMove::isPastThreshold(double armedY, double y, bool mobile) {
    const int freedom = mobile ? MOVE_FREEDOM_MOBILE : MOVE_FREEDOM_TABLET;
    // Armed at 300 on a phone, 280 to 320 is still inside; 279 or 321 is past.
    return y < armedY - freedom || y > armedY + freedom;
}

void DragDropMove::drag() {
    _y = DragDropCursor::mouseY();
}

bool DragDropMove::init(const std::function<bool()>& moveInit) {
    // Once started, the band is no longer tested, so coming back into it does not end the drag.
    // When `moveInit` refuses, it is asked again at the next call made outside the band.
    if (!_initialized && isPastThreshold(_y, DragDropCursor::mouseY(), ui::ViewFactory::isMobile())) {
        _initialized = moveInit();
    }
    return _initialized;
}

TrainScroller::TrainScroller(ICYDragDropControllerDelegate* dragDropController)
    : _dragDropController(dragDropController) {}

void TrainScroller::move() {
    // The controller is held weakly; once it is gone, a frame scrolls nothing.
    const auto controller = _dragDropController.lock();
    if (!controller) {
        return;
    }
    if (controller->overLeftMoveArea()) {
        controller->moveScroll(-MOVE_SPEED);
    }
    if (controller->overRightMoveArea()) {
        controller->moveScroll(MOVE_SPEED);
    }
}

} // namespace duzeva::game
