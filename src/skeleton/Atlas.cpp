/*
 * Reads an atlas description line by line into a list of regions, each tied to the nearest page
 * line above it. The constructor takes the keyword from a `Line` and leaves the rest of a region
 * to `readRegion`. The loader is called during reading, in the order of the text.
 */
#include "skeleton/Atlas.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "skeleton/SkeletonError.h"

#include <algorithm>
#include <sstream>

namespace duzeva::skeleton {

namespace {

/// The words of one line of an atlas, read from left to right.
class Line {
public:
    Line(const std::string& text, int number) : _words(text), _number(number) {}

    /// Empty at the end of the line.
    std::string word() {
        std::string next;
        _words >> next;
        return next;
    }

    int integer() {
        const auto value = parseInt(word());
        if (!value) {
            fail("a whole number is missing");
        }
        return toInt(static_cast<double>(*value));
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw SkeletonError("Atlas line " + std::to_string(_number) + ": " + reason);
    }

private:
    std::istringstream _words;
    int _number;
};

// The order of the calls is the order of the words, since each one consumes a word. "a 2 4 30 20
// trimmed 1 3 32 26" gives a width of 30 and an untrimmed width of 32; without the option both are
// 30.
AtlasRegion readRegion(Line& line) {
    AtlasRegion region;
    region.name = line.word();
    region.x = line.integer();
    region.y = line.integer();
    region.width = region.untrimmedWidth = line.integer();
    region.height = region.untrimmedHeight = line.integer();
    for (std::string option = line.word(); !option.empty(); option = line.word()) {
        if (option == "rotated") {
            region.rotated = true;
        } else if (option == "trimmed") {
            region.offsetX = line.integer();
            region.offsetY = line.integer();
            region.untrimmedWidth = line.integer();
            region.untrimmedHeight = line.integer();
        } else {
            line.fail("unknown option \"" + option + "\"");
        }
    }
    return region;
}

} // namespace

Atlas::Atlas(std::string_view description, ITextureLoader& loader) {
    Ref<AtlasPage> page;
    int number = 0;
    // A byte order mark left in place would stick to the first keyword.
    for (const std::string& words : text::split(text::withoutByteOrderMark(description), "\n")) {
        // Blank lines and comments count too, so that the number in an error matches the text.
        Line line(words, ++number);
        const std::string keyword = line.word();
        if (keyword == "page") {
            page = make<AtlasPage>();
            loader.loadPage(*page, line.word());
        } else if (keyword == "region") {
            if (!page) {
                line.fail("a region comes before its page");
            }
            AtlasRegion region = readRegion(line);
            region.page = page;
            // The page is set first, so the loader can reach it through the region, and what the
            // loader changes is stored.
            loader.loadRegion(region);
            _regions.push_back(std::move(region));
        } else if (!keyword.empty() && !keyword.starts_with('#')) {
            line.fail("expected \"page\" or \"region\"");
        }
    }
}

// The first of several regions with one name wins. The pointer lasts as long as the atlas, whose
// list does not change after construction.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    const auto found = std::ranges::find(_regions, name, &AtlasRegion::name);
    return found == _regions.end() ? nullptr : &*found;
}

} // namespace duzeva::skeleton
