#pragma once

#include "host/Image.h"

#include <map>
#include <set>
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

    /// What lies around each picture in the atlas.
    enum class Edges {
        /// Each picture's edge is repeated around it, so that filtering never picks up a neighbour.
        Repeated,
        /// The pictures touch. Only for pictures whose outermost pixels are all wholly clear, as a font's glyphs
        /// are: filtering that reaches past one's edge then weighs only clear pixels, its own edge and the clear
        /// edge of a neighbour or of the clear room between them, so nothing of the neighbour shows.
        OwnClearBorder,
    };

    /// Lays the pictures out close together, large ones first, each in the highest and then leftmost gap that holds
    /// it, at the width of several tried that gives the smallest image. Throws for `Edges::OwnClearBorder` and a
    /// picture whose outermost pixels are not all wholly clear.
    ///
    /// The pictures that `ringed` names bring what lies around them instead: each one's outermost ring of pixels is
    /// what lay around it in the larger picture that it was cut from, as `withRepeatedEdge` gives them. The atlas
    /// holds the ring as it is, and the picture's region leaves it out. Throws for these with
    /// `Edges::OwnClearBorder`, whose pictures would filter in a visible pixel of a ring.
    static Atlas pack(const std::map<std::string, host::Image>& pictures, Edges edges = Edges::Repeated,
                      const std::set<std::string>& ringed = {});

    /// A picture as an atlas holds it with `Edges::Repeated`: each clear pixel beside a visible one takes its colour,
    /// and its edge is repeated once around it.
    static host::Image withRepeatedEdge(const host::Image& picture);

    /// A "TextureAtlas" element with one "SubTexture" for each region.
    std::string description() const;

    host::Image image;
    std::map<std::string, Region> regions;
};

std::string pngOf(const host::Image& image);

} // namespace duzeva::pack
