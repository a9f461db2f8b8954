/*
 * Builds a tappable chest sprite under a container node and, for a chest that falls, adds a
 * parachute and two tweens. One tween lowers the container to y 0, the other fades the parachute
 * out so that both end together. The placing depends on the drawn sizes, so reloadTextures sets
 * pictures and offsets in one go. A press stores the pointer's world position and the click
 * compares against it before the station controller is told. dispose has to stop the tweens before
 * it frees the nodes they move.
 */
#include "game/view/station/balloons/Chest.h"

#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ChestDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/ChestVO.h"
#include "game/view/hints/GameHints.h"
#include "game/view/hints/HintArrowDirection.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/tween/GTweenSequence.h"
#include "zentile2d/tween/GTweenStep.h"
#include "zentile2d/tween/easing/GEasing.h"

#include <cmath>

namespace duzeva::game {

namespace {

// Size with the sprite's own scale but without the container's, which setObjectScale sets; 0 while
// there is no sprite or texture.
double drawnWidth(const zentile::GSprite* sprite) {
    return sprite && sprite->texture ? sprite->texture->width() * sprite->node()->scaleX() : 0;
}

double drawnHeight(const zentile::GSprite* sprite) {
    return sprite && sprite->texture ? sprite->texture->height() * sprite->node()->scaleY() : 0;
}

} // namespace

Chest::Chest(ChestVO* chestVO, bool animateFall, IStationControllerViewDelegate* stationController)
    : _chestVO(chestVO), _animateFall(animateFall), _stationController(stationController) {}

void Chest::onConstructed() {
    _container = make<zentile::GNode>();
    _container->userData = Ref<Object>(this);
    _container->setMouseEnabled(false);
    _container->mouseChildren = true;
    draw();
}

void Chest::draw() {
    _image = zentile::GNode::createWithGSpriteComponent();
    const auto& node = _image->node();
    node->userData = Ref<Object>(this);
    node->setMouseEnabled(true);
    node->mouseChildren = false;
    node->onMouseOver.add(bound(this, &Chest::mouseOver_handler));
    node->onMouseOut.add(bound(this, &Chest::mouseOut_handler));
    node->onMouseDown.add(bound(this, &Chest::mouseDown_handler));
    node->onMouseClick.add(bound(this, &Chest::mouseClick_handler));
    _container->addChild(node);
    if (_animateFall) {
        // The fall starts 400 pixels above the holder's origin and ends on it, whatever y spawn is
        // given.
        _container->setY(-FALL_ANIMATION_OFFSET);
        _balloon = zentile::GNode::createWithGSpriteComponent();
        _container->addChild(_balloon->node());
        // The fade waits 5 - 0.5 = 4.5 s and lasts 0.5 s, so the parachute is gone just as the
        // chest lands.
        _tweenStepAlpha = zentile::GTween::create(_balloon->node())->delay(FALL_TIME - FADE_OUT_TIME);
        _tweenStepAlpha->propF("alpha", 0, FADE_OUT_TIME, false)
            ->ease(zentile::GLinear::none)
            ->onComplete(bound(this, &Chest::removeBalloon));
        _tweenStepFall = zentile::GTween::create(_container)
                             ->propF("y", 0, FALL_TIME, false)
                             ->ease(zentile::GCubic::easeOut)
                             ->onComplete(bound(this, [this] {
                                 // isFalling() reads this reference, so clearing it is what marks
                                 // the chest as landed.
                                 _tweenStepFall = nullptr;
                                 makeTouchable();
                             }));
    } else {
        _container->setY(0);
    }
    // Comes last because it also places the parachute, which must exist by then.
    reloadTextures();
}

void Chest::reloadTextures() {
    const auto content = StaticContext::getContentResourceService();
    const auto definitions = StaticContext::getDefinitions();
    if (!content || !definitions || !_image) {
        return;
    }
    // A chest whose definition is not found keeps its former texture, but the offsets below are
    // still worked out.
    if (const auto definition = definitions->get<ChestDefinition>(_chestVO->defId())) {
        _image->texture = content->getChestPartTexture(definition->contentId());
    }
    // All offsets follow from the drawn size. For a chest 60 high the picture sits at y -30 and
    // the parachute at -30 - 70 = -100.
    _image->node()->setY(-drawnHeight(_image) * 0.5);
    if (_balloon) {
        _balloon->texture = content->getChestParachuteTexture();
        const double chestWidth = drawnWidth(_image);
        const double chestHeight = drawnHeight(_image);
        // Content draws the parachute as wide as the chests; a wider one hangs off to the left.
        _balloon->node()->setX((chestWidth - drawnWidth(_balloon)) * 0.5);
        _balloon->node()->setY(-chestHeight * 0.5 - 2 * CONTAINER_OFFSET);
    }
}

void Chest::setObjectScale(double value) {
    if (_container) {
        _container->setScale(value, value);
    }
}

const std::string& Chest::chestId() const {
    return _chestVO->chestId();
}

double Chest::getWidth() const {
    return drawnWidth(_image);
}

void Chest::mouseOver_handler(zentile::GMouseInput*) {
    if (!_isMouseOver) {
        _isMouseOver = true;
        ui::ZentileFramework::incrementButtonsOver();
    }
}

void Chest::mouseOut_handler(zentile::GMouseInput*) {
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
}

// World coordinates are kept because local ones would hardly change while a pan moves the chest
// along with the pointer.
void Chest::mouseDown_handler(zentile::GMouseInput* input) {
    _pressWorldPos = {input->worldX, input->worldY};
}

// The engine makes a click of a press and a release on the chest, however far the pointer went between them. A pan
// that began on the chest carries it along under the pointer, and is no tap.
void Chest::mouseClick_handler(zentile::GMouseInput* input) {
    // Each axis is tested by itself and the limit is excluded: a move of 9 on both axes is still a
    // tap, a move of 10 on one is not.
    if (std::abs(input->worldX - _pressWorldPos.x) >= TAP_MOVE_LIMIT ||
        std::abs(input->worldY - _pressWorldPos.y) >= TAP_MOVE_LIMIT) {
        return;
    }
    _stationController->clickoutChest(chestId());
}

// Runs when the fade completes. The finished step is let go here, so that removeTweens does not
// look at it later.
void Chest::removeBalloon() {
    _tweenStepAlpha = nullptr;
    if (_balloon) {
        std::exchange(_balloon, nullptr)->node()->dispose();
    }
}

// Only sets the container upright. The picture takes the mouse from draw on, so a tap counts
// during the fall as well.
void Chest::makeTouchable() {
    if (_container) {
        _container->setRotation(0);
    }
}

void Chest::removeTweens() {
    // A finished step goes back to the tween pool and may run for someone else; only a running one is ours to stop.
    if (_tweenStepAlpha && _tweenStepAlpha->z2d_sequence) {
        _tweenStepAlpha->z2d_sequence->abort();
    }
    _tweenStepAlpha = nullptr;
    if (_tweenStepFall && _tweenStepFall->z2d_sequence) {
        _tweenStepFall->z2d_sequence->abort();
    }
    _tweenStepFall = nullptr;
}

void Chest::spawn(zentile::GNode* container, double x, double y) {
    _container->setX(x);
    // During a fall the tween owns y, so the given height applies to a standing chest only.
    if (!_animateFall) {
        _container->setY(y);
    }
    container->addChild(_container);
}

// The arrow goes into the holder's parent, so a chest not yet spawned, or a holder without a
// parent, shows none. With the holder at y 500 and a chest 60 high, y is 500 - 35 - 60 = 405; a
// chest at x 300 gets a strip from 280 to 320. The chest's own y is left out, so during a fall the
// arrow marks the landing place.
void Chest::showGameHintsArrow() {
    if (!_container || !_container->parent()) {
        return;
    }
    const auto holder = _container->parent();
    const double x = _container->x();
    const double y = holder->y() - CONTAINER_OFFSET - drawnHeight(_image);
    if (const auto parent = holder->parent()) {
        GameHints::showArrow(parent, {x - 20, y, 40, 1}, HintArrowDirection::TOP);
    }
}

void Chest::dispose() {
    // First, since a running tween would go on writing to nodes that are disposed below.
    removeTweens();
    // No mouse-out can be counted on once the node is gone, so the hover count is given back here.
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
    if (_balloon) {
        std::exchange(_balloon, nullptr)->node()->dispose();
    }
    if (_image) {
        _image->node()->userData = nullptr;
    }
    if (_container) {
        _container->userData = nullptr;
        std::exchange(_container, nullptr)->dispose();
    }
    unbindAll();
}

} // namespace duzeva::game
