#pragma once

#include "zentile2d/callbacks/GCallback.h"

#include <cstdint>

namespace duzeva::zentile {

class GUISkin;
class IGUISkinListener;

/// Knows the origin skins by id, and has elements take the new skin when theirs is replaced.
class GUISkinManager {
public:
    /// Forgets all skins and listeners.
    static void init();

    /// Null when there is none.
    static Ref<GUISkin> getSkin(const std::string& id);
    /// Tells the elements and the listeners when the id had a skin, and returns that skin, whose clones the caller
    /// then detaches; null when the id is new.
    [[nodiscard]] static Ref<GUISkin> z2d_addSkin(const std::string& id, const Ref<GUISkin>& skin);
    static void z2d_removeSkin(const std::string& id);

    /// With the id whose skin has been replaced.
    static GCallback1<std::string>& onSkinChanged();

    /// Elements come and go by the thousand, so they listen apart from the signal, and leave by ticket with no search.
    static std::uint64_t z2d_addElement(IGUISkinListener* element);
    static void z2d_removeElement(std::uint64_t ticket);
};

} // namespace duzeva::zentile
