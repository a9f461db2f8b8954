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

} // namespace duzeva::pack
