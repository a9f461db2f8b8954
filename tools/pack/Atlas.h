#pragma once

#include "host/Image.h"

#include <map>
#include <string>

namespace duzeva::pack {

/// Many pictures in one image.
struct Atlas {
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// Lays the pictures out close together, large ones first, each in the highest and then leftmost gap that holds
    /// it, at the width of several tried that gives the smallest image. Each one's edge is repeated around it, so that
    /// filtering never picks up a neighbour.
    static Atlas pack(const std::map<std::string, host::Image>& pictures);

    /// A "TextureAtlas" element with one "SubTexture" for each region.
    std::string description() const;

    host::Image image;
    std::map<std::string, Region> regions;
};

std::string pngOf(const host::Image& image);

} // namespace duzeva::pack
