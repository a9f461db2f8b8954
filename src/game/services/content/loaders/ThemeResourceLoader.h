#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::game {

class DatFile;
class StructureTextureAtlasZentile;
class ThemeData;

/// Opens the container of a station theme, and builds the atlases that its "config.xml" lists, one after another.
class ThemeResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onFileLoaded(core::ResourceHandle* file);
    void loadNextAtlas();
    void onImageReady(core::IImage* image);
    void addAtlas(StructureTextureAtlasZentile* pictures);
    const std::string& currentKey() const;
    std::string currentAtlasId() const;

    Ref<ThemeData> _theme;
    Ref<DatFile> _datFile;
    /// How many are built, which is the index of the key in work.
    std::size_t _totalAtlases = 0;
};

} // namespace duzeva::game
