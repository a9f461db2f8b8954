#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::sound {
class ISound;
}

namespace duzeva::game {

/// Makes a playable sound of a file. The sound outlives the loader, for as long as someone holds it.
class SoundResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onFileLoaded(core::ResourceHandle* file);
    void onLoad(bool success, const Value& error);

    Ref<sound::ISound> _sound;
};

} // namespace duzeva::game
