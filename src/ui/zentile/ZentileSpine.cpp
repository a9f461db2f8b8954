/*
 * Advances a skeletal animation, draws its region attachments through the engine's context and
 * carries bound controls along with the bones. A skeleton has to be added and made active before
 * an animation can be set, and bindings move only once their resting places are recorded. The
 * origin skin's listener drives `update`, and a skin's `render` draws the pose that it left.
 * `_isAnimating` links the two paths: `setAnimation` raises it, and completion or `dispose` lowers
 * it, which stops both the drawing and the moving of controls.
 */
#include "ui/zentile/ZentileSpine.h"

#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/pkg/UIPackage.h"
#include "ui/util/UIError.h"
#include "ui/util/UIHelpers.h"
#include "ui/zentile/FakeSpineAtlas.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/textures/GTexture.h"

#include <cmath>
#include <numbers>

namespace duzeva::ui {

using namespace zentile;

ZentileSpine::ZentileSpine(UIPackage* package) : _attachmentLoader(make<FakeSpineAtlasAttachementLoader>(package)) {}

void ZentileSpine::addSkeleton(const std::string& id, std::string_view json) {
    const Ref data = skeleton::SkeletonData::fromJson(json, *_attachmentLoader);
    // Adding an id again replaces the stored figure, but `_active` holds its own references to the
    // old one until `setActiveSkeleton` is called again.
    _figures[id] = {make<skeleton::Skeleton>(data), make<skeleton::AnimationState>(data)};
    _figures[id].skeleton->updateWorldTransform();
}

void ZentileSpine::setActiveSkeleton(const std::string& id) {
    const auto figure = _figures.find(id);
    if (figure == _figures.end()) {
        throw UIError("Missing spine skeleton: " + id);
    }
    _active = figure->second;
    _active.state->onComplete.add(bound(this, &ZentileSpine::onAnimationCompleted));
}

void ZentileSpine::setAnimation(int trackIndex, const std::string& name, bool loop) {
    // Needs an active skeleton. The name is looked up before the state is touched, so a throw
    // leaves the running animation and `_isAnimating` as they were.
    if (!_active.skeleton->data()->findAnimation(name)) {
        throw UIError("Missing spine animation: " + (name.empty() ? "null" : name));
    }
    _active.state->setAnimationByName(trackIndex, name, loop);
    _isAnimating = true;
}

void ZentileSpine::addBinding(const std::string& bone, IBaseControl* control) {
    _bindings[bone] = {control};
}

void ZentileSpine::setBindingPositions() {
    for (auto& [bone, binding] : _bindings) {
        const IBaseControl& control = *binding.control;
        binding.resting = {control.x(), control.y(), control.scaleX(), control.scaleY()};
    }
}

void ZentileSpine::restoreBindingPositions() {
    for (const auto& [bone, binding] : _bindings) {
        if (binding.resting) {
            binding.control->setX(binding.resting->x);
            binding.control->setY(binding.resting->y);
            binding.control->setScaleX(binding.resting->scaleX);
            binding.control->setScaleY(binding.resting->scaleY);
        }
    }
}

void ZentileSpine::update(double deltaTimeMs) {
    if (!_active.state) {
        return;
    }
    _active.state->update(deltaTimeMs / 1000);
    _active.state->apply(*_active.skeleton);
    _active.skeleton->updateWorldTransform();
    // Completion signalled during the calls above has already put the controls back at rest and
    // lowered the flag; without this check they would be moved off again in the same update.
    if (_isAnimating) {
        updateBindings();
    }
}

void ZentileSpine::updateBindings() {
    for (const auto& [name, binding] : _bindings) {
        const skeleton::Bone* bone = _active.skeleton->findBone(name);
        if (!bone || !binding.resting) {
            continue;
        }
        IBaseControl& control = *binding.control;
        control.setX(bone->worldX + binding.resting->x);
        control.setY(bone->worldY + binding.resting->y);
        // The column (a, c) is the bone's x axis, so its length is the scale whatever the
        // rotation: a = 0 and c = 2 give 2, and with a resting scale of 0.5 and `_scaleX` of 1 the
        // control gets 1.
        control.setScaleX(std::hypot(bone->a, bone->c) * binding.resting->scaleX * _scaleX);
        control.setScaleY(std::hypot(bone->b, bone->d) * binding.resting->scaleY * _scaleY);
        if (const skeleton::Slot* slot = _active.skeleton->findSlot(name); slot && as<Image>(&control)) {
            control.setAlpha(slot->alpha);
            control.setColor(ColorUtils::fromRGB(slot->red, slot->green, slot->blue));
        }
    }
}

void ZentileSpine::render(double x, double y, double scaleX, double scaleY) {
    // Kept even when nothing is drawn, since `updateBindings` multiplies by them in later updates.
    _scaleX = scaleX;
    _scaleY = scaleY;
    if (!_isAnimating) {
        return;
    }
    IGContext& context = *Zentile2D::getInstance()->getContext();
    for (const skeleton::Slot& slot : _active.skeleton->drawOrder()) {
        const Ref region = as<skeleton::RegionAttachment>(slot.attachment);
        if (!region) {
            continue;
        }
        const Ref texture = cast<GTexture>(region->rendererObject);
        const skeleton::Bone& bone = _active.skeleton->boneOf(slot);
        GMatrix matrix;
        matrix.scale(scaleX * region->scaleX, scaleY * region->scaleY);
        // Degrees become radians with the sign turned, and a texture with `rotate` set gets a
        // further quarter turn: a rotation of 90 on such a texture gives pi * (-0.5 + 0.5) = 0.
        matrix.rotate(std::numbers::pi * (region->rotation / -180 + (texture->rotate ? 0.5 : 0)));
        matrix.scale(std::hypot(bone.a, bone.c), std::hypot(bone.b, bone.d));
        matrix.rotate(std::atan2(bone.c, bone.a));
        // The region's offset goes through the bone's axes by hand. Offset (10, 0) on a bone with
        // a = 0, b = -1, c = 1, d = 0 at (5, 7), drawn at (100, 50), lands at (105, 67).
        matrix.translate(region->x * bone.a + region->y * bone.b + bone.worldX + x,
                         region->x * bone.c + region->y * bone.d + bone.worldY + y);
        context.drawMatrix(texture, GBlendMode::NORMAL, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty,
                           slot.red, slot.green, slot.blue, slot.alpha);
    }
}

void ZentileSpine::dispose() {
    _isAnimating = false;
    onFinished.removeAll();
    _bindings.clear();
    unbindAll();
}

void ZentileSpine::onAnimationCompleted() {
    // Lowered before the signal, so that a listener may call `setAnimation` and have the flag it
    // raises survive.
    _isAnimating = false;
    onFinished.dispatch();
    restoreBindingPositions();
}

ZentileSpineSkin::ZentileSpineSkin(ZentileSpine* spine, GUISkin* origin) : GUISkin("", origin), _spine(spine) {
    // Clones share the spine, so only the origin listens; otherwise one engine update would
    // advance the animation once per skin.
    if (!origin) {
        Zentile2D::getInstance()->onUpdate.add(bound(this, &ZentileSpineSkin::update_handler));
    }
}

bool ZentileSpineSkin::render(double left, double top, double right, double bottom, double, double, double, double) {
    _spine->render((left + right) / 2, (top + bottom) / 2, 1, 1);
    return true;
}

Ref<GUISkin> ZentileSpineSkin::clone() {
    const auto clone = make<ZentileSpineSkin>(_spine, originOrSelf());
    copyColorTo(*clone);
    return clone;
}

void ZentileSpineSkin::dispose() {
    // The listener was added for the origin, so the pair to remove is built from the origin too; a
    // clone's own pair was never added.
    Zentile2D::getInstance()->onUpdate.remove(
        bound(cast<ZentileSpineSkin>(originOrSelf()), &ZentileSpineSkin::update_handler));
    GUISkin::dispose();
}

} // namespace duzeva::ui
