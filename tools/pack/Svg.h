#pragma once

#include "host/Image.h"
#include "pack/Source.h"

namespace duzeva::pack {

struct ViewBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// The blank-separated numbers of an attribute of the SVG; none when it is absent.
std::vector<double> numbersOf(const Source& svg, const Xml& element, std::string_view attribute);

ViewBox viewBoxOf(const Source& svg);

/// The same picture after dark: what shines is shown, and all else is dimmed and blued.
Source atNight(const Source& svg);

/// The picture with `scale` pixels to a unit of its view box.
host::Image rasterise(const Source& svg, double scale = 1);

/// The picture with only the top-level group of that id shown.
Source alone(const Source& svg, const std::string& groupId);

/// A picture cut to what it covers, and where that lies in the units of its view box.
struct Cutout {
    host::Image picture;
    ViewBox area;
};

/// Draws the picture with `scale` pixels to a unit over its view box widened by `margin` units on each side, and cuts
/// it to its pixels that are not clear; none when all are. `keepWidth` keeps the view box's whole width.
std::optional<Cutout> cutOut(const Source& svg, double scale, double margin = 0, bool keepWidth = false);

} // namespace duzeva::pack
