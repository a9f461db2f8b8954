#pragma once

#include "core/platform/IImage.h"

namespace duzeva::game {

/// Finds the players' pictures on the web, and keeps them small.
struct AvatarHelper {
    /// In pixels.
    static constexpr int MAX_SIZE = 250;

    static std::string getFacebookAvatarUrl(const std::string& facebookId, int width, int height);
    /// The portal has two sizes, chosen by the width, and a default picture for an empty id.
    static std::string getQuillAvatarUrl(const std::string& quillId, int width);
    /// The image itself when it is small enough. Otherwise it is disposed, and a square one takes its place.
    static Ref<core::IImage> resizeAvatarImage(const Ref<core::IImage>& image);
};

} // namespace duzeva::game
