#pragma once

#include "game/definitions/scenery/ThemeAtlas.h"
#include "game/definitions/scenery/ThemeDefinition.h"

#include <map>

namespace duzeva::game {

/// A loaded station theme: its planes, and the atlases that they draw from.
class ThemeData final : public virtual Object {
public:
    /// Reads the theme's "config.xml". Throws when it is malformed or lists no atlas.
    void init(std::string_view configText);
    void addAtlas(const std::string& key, ThemeAtlas* atlas) { _atlases[key] = atlas; }
    /// The atlas of that key, or null.
    Ref<ThemeAtlas> getAtlases(const std::string& key) const;
    /// For a theme that the frames from the next on leave out, as a station set aside for a ride: its pictures are
    /// given back as that frame begins, and decoded again when next drawn.
    void restPicturesAtNextFrame() const;
    void destroy();

    Ref<scenery::ThemeDefinition> themeDefinition;
    std::vector<std::string> atlasKeys;
    /// 0xAARRGGBB.
    int rainOverlayColor = -1;

private:
    std::map<std::string, Ref<ThemeAtlas>> _atlases;
};

} // namespace duzeva::game
