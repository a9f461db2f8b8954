#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::game {

struct SpineData;

/// Opens the archive of a skeletal animation: "skeleton.png", "skeleton.atlas" and "skeleton.json".
class SpineResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onFileLoaded(core::ResourceHandle* file);
    void onImageLoaded(core::IImage* image);

    Ref<SpineData> _spineData;
};

} // namespace duzeva::game
