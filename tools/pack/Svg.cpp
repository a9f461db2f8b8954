/*
 * Changes SVG pictures and draws them to pixels. atNight and alone take a Source and return a new
 * one with rewritten XML, so they can be chained before rasterise or cutOut. The scale is in
 * pixels for each viewBox unit throughout, which makes a viewBox with a positive size a condition
 * for drawing. The new Sources keep the file's path, but a fault in them counts lines in the
 * rewritten text.
 */
#include "pack/Svg.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace duzeva::pack {

namespace {

/// Cairo's pixels are native-endian ARGB words whose colour is multiplied by their alpha.
host::Pixel straightened(std::uint32_t word) {
    // Undoes the multiplication, rounding to the nearest: with alpha 128, a stored 64 gives (64 *
    // 255 + 64) / 128 = 128. A fully transparent pixel has no colour to recover, and dividing by
    // its alpha would fail.
    const unsigned alpha = word >> 24;
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(alpha == 0 ? 0 : (((word >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

[[noreturn]] void failWith(const Source& svg, GError* error) {
    // The message belongs to the error, so it is copied before the error is freed; `fail` throws
    // and leaves no later chance to free it.
    const std::string message = error->message;
    g_error_free(error);
    svg.fail(message);
}

} // namespace

std::vector<double> numbersOf(const Source& svg, const Xml& element, std::string_view attribute) {
    std::vector<double> numbers;
    // Several spaces in a row give empty words, which are passed over. The line reported for a bad
    // word is where the attribute's name first appears in the text, which may be in another
    // element.
    for (const std::string& word : text::split(element.get(attribute).value_or(""), " ")) {
        if (const std::optional<double> number = parseDouble(word)) {
            numbers.push_back(*number);
        } else if (!word.empty()) {
            svg.fail(fmt::format("{} holds \"{}\", which is no number", attribute, word), svg.text.find(attribute));
        }
    }
    return numbers;
}

ViewBox viewBoxOf(const Source& svg) {
    const std::vector<double> box = numbersOf(svg, svg.xml(), "viewBox");
    // The origin may be negative; only the size has to be above zero.
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) {
        svg.fail("a picture needs a viewBox with a width and a height");
    }
    return {box[0], box[1], box[2], box[3]};
}

Source atNight(const Source& svg) {
    // Keeps 0.45 of the red, 0.5 of the green and 0.7 of the blue, so a grey of 200 turns into the
    // bluish 90, 100, 140. Alpha stays. SVG filters work in linear RGB by default, where the same
    // factors would give other colours, hence the sRGB setting.
    constexpr const char* DUSK = R"(<filter id="dusk" color-interpolation-filters="sRGB">
        <feColorMatrix values="0.45 0 0 0 0  0 0.5 0 0 0  0 0 0.7 0 0  0 0 0 1 0"/></filter>)";
    Xml root = svg.xml();
    for (Xml group : root.elementsNamed("g")) {
        // Groups of class "night" are shown at full brightness, and the others are dimmed. With
        // data-tint="none" on the root the others stay as they are, but the night groups still
        // appear.
        if (group.get("class") == "night") {
            group.set("display", "inline");
        } else if (root.get("data-tint") != "none") {
            group.set("filter", "url(#dusk)");
        }
    }
    root.addChild(Xml::parse(DUSK).firstElement());
    return {svg.path, root.toString()};
}

host::Image rasterise(const Source& svg, double scale) {
    const ViewBox box = viewBoxOf(svg);
    // The image is rounded up to whole pixels while the viewport below keeps the exact size. A
    // width of 10.2 at scale 2 gives 21 pixels with the picture drawn over 20.4, so nothing is cut
    // off or stretched.
    host::Image image(ceilToInt(box.width * scale), ceilToInt(box.height * scale));

    GError* error = nullptr;
    const host::ByteView bytes = host::viewAsBytes(svg.text);
    const std::unique_ptr<RsvgHandle, void (*)(void*)> document(
        rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error), g_object_unref);
    if (!document) {
        failWith(svg, error);
    }

    // Cairo draws straight into this buffer, so it has to outlive the surface, and the surface the
    // canvas. Locals are destroyed in reverse order, which makes the order of these declarations
    // matter.
    std::vector<std::uint32_t> words(image.pixels().size());
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_ARGB32,
                                            image.width(), image.height(), image.width() * 4),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> canvas(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, box.width * scale, box.height * scale};
    if (!rsvg_handle_render_document(document.get(), canvas.get(), &viewport, &error)) {
        failWith(svg, error);
    }
    // Cairo may hold back drawing until the flush, so the words are read only after it.
    cairo_surface_flush(surface.get());
    std::ranges::transform(words, image.pixels().begin(), straightened);
    return image;
}

Source alone(const Source& svg, const std::string& groupId) {
    Xml root = svg.xml();
    for (Xml group : root.elementsNamed("g")) {
        // Overwrites `display` on the groups, so one hidden in the file can be drawn too. An id
        // that matches none hides them all.
        group.set("display", group.get("id") == groupId ? "inline" : "none");
    }
    return {svg.path, root.toString()};
}

std::optional<Cutout> cutOut(const Source& svg, double scale, double margin, bool keepWidth) {
    ViewBox box = viewBoxOf(svg);
    Source widened = svg;
    // The margin is in viewBox units. It brings in what is drawn just outside the box and would
    // otherwise be lost at the edge.
    if (margin > 0) {
        box = {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
        Xml root = svg.xml();
        root.set("viewBox", fmt::format("{} {} {} {}", box.x, box.y, box.width, box.height));
        widened = {svg.path, root.toString()};
    }
    const host::Image whole = rasterise(widened, scale);
    int left = whole.width();
    int top = whole.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            // Even the faintest pixel counts. `right` and `bottom` are one past the last such
            // pixel, so the differences below are sizes.
            if (whole.at(x, y).alpha > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    // This has to come before keepWidth, which would give an empty picture a valid `right`.
    if (right < 0) {
        return std::nullopt;
    }
    if (keepWidth) {
        left = 0;
        right = whole.width();
    }
    // The box is turned back from pixels into viewBox units: at scale 2, with box.x at -10 and
    // `left` at 6, it starts at -10 + 3 = -7.
    Cutout cutout{host::Image(right - left, bottom - top),
                  {box.x + left / scale, box.y + top / scale, (right - left) / scale, (bottom - top) / scale}};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            cutout.picture.at(x - left, y - top) = whole.at(x, y);
        }
    }
    return cutout;
}

} // namespace duzeva::pack
