#pragma once

#include "core/signals/Signal.h"
#include "skeleton/Animation.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <string>

namespace duzeva::skeleton {
class TrackEntry;
} // namespace duzeva::skeleton

namespace duzeva::zentile {
class GSpine;
} // namespace duzeva::zentile

namespace duzeva::game {

class GameGUISpineSkin;
struct SpineData;

/// One skeletal animation inside the interface, drawn centred in the element at its scale. It tells of the end of
/// each animation that it plays, and of the animation's keyed events. Its skin is registered as "mini_game", so one
/// such element shows at a time.
class SpineGUIElement final : public zentile::GUIElement {
public:
    static constexpr const char* PROTOTYPE_NAME = "SpineGUIElement";
    static constexpr const char* PROTOTYPE_DEFAULT_CHILD_GROUP = "default";
    static constexpr const char* DEFAULT_SKELETON = "default";

    static void describe(ClassBuilder<SpineGUIElement>& c);

    /// An element without data shows nothing; the prototypes make them so.
    explicit SpineGUIElement(const SpineData* data = nullptr, double scale = 1);

    /// Plays the animation once on the skeleton of that name.
    void playAnimation(const std::string& animation, const std::string& skeletonName = DEFAULT_SKELETON);
    /// Lets go of the skeleton and of the skin that advanced it.
    void dispose() override;

    core::Signal1<SpineGUIElement*> onEnd;
    core::Signal2<SpineGUIElement*, skeleton::Event> onEvent;

    const Ref<zentile::GSpine>& spine() const { return _spine; }

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

private:
    void onStart(skeleton::TrackEntry*) {}
    void onComplete(skeleton::TrackEntry*) {}
    void _onEnd(skeleton::TrackEntry* entry);
    void _onEvent(skeleton::TrackEntry* entry, const skeleton::Event& event);
    void listen(bool on);

    Ref<zentile::GSpine> _spine;
    /// The registered skin, which advances the skeleton on every engine update.
    Ref<GameGUISpineSkin> _originSkin;
};

} // namespace duzeva::game
