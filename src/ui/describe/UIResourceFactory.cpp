/*
 * Turns the text of an "@" reference into a texture or a text format descriptor. `getResource`
 * drops the "@" and looks the text up in `_cache`; on a miss `getNewResource` picks a parser by
 * the word before the parenthesis. For textures the work ends in a `getShared` method with a cache
 * of its own, so a direct call and a reference give the same texture. `clearCache` has to empty
 * both levels, as they hold the same objects.
 */
#include "ui/describe/UIResourceFactory.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "ui/base/UIFramework.h"
#include "ui/describe/BaseDescriptor.h"
#include "ui/pkg/UIPackage.h"
#include "ui/util/UIError.h"
#include "ui/util/UIHelpers.h"

#include <fmt/format.h>

namespace duzeva::ui {

namespace {

constexpr std::string_view TEXTURE = "Texture";
constexpr std::string_view QUAD = "Quad";
constexpr std::string_view SCALE3_TEXTURE = "Scale3Texture";
constexpr std::string_view SCALE9_TEXTURE = "Scale9Texture";
constexpr std::string_view TEXT_FORMAT = "TextFormat";

// Each colour is opaque and spelled in a form that `getSharedQuad` takes, so "@red" and
// "@Quad(0xffff0000)" share one quad. Null means that the name is no colour.
const char* namedColor(std::string_view name) {
    if (name == "blue") {
        return "0xff0000ff";
    }
    if (name == "green") {
        return "0xff00ff00";
    }
    return name == "red" ? "0xffff0000" : nullptr;
}

/// What follows the first `mark`; empty when there is none.
std::string_view after(std::string_view text, char mark) {
    const std::size_t position = text.find(mark);
    return position == std::string_view::npos ? std::string_view() : text.substr(position + 1);
}

std::string between(std::string_view text, char opening, char closing) {
    const std::string_view rest = after(text, opening);
    // Without the closing mark the whole rest is returned, since `substr` cuts a length of `npos`
    // at the end; without the opening one the result is empty.
    return std::string(rest.substr(0, rest.find(closing)));
}

std::string_view kindOf(std::string_view reference) {
    const std::size_t opening = reference.find('(');
    return opening == std::string_view::npos ? std::string_view() : reference.substr(0, opening);
}

std::string_view withoutPrefix(std::string_view reference) {
    // The `min` keeps an empty reference from making `substr` throw.
    return reference.substr(std::min<std::size_t>(1, reference.size()));
}

/// Blanks may lead the number. One that is followed by a blank, or a hexadecimal one by a letter, is none.
std::optional<std::int64_t> parseInteger(std::string_view written) {
    const std::string number = text::toLower(text::trimStart(written));
    const std::size_t afterSign = number.starts_with('-') || number.starts_with('+') ? 1 : 0;
    const bool isHexadecimal = number.compare(afterSign, 2, "0x") == 0;
    // "-0x1F" has become "-0x1f" and is scanned from index 3, past sign and prefix. In "20 px" the
    // scan stops at the blank and the result is null, whereas "20px" stops at the "p" and goes on
    // to `parseLeadingInt`.
    const std::size_t end = isHexadecimal ? number.find_first_not_of("0123456789abcdef", afterSign + 2)
                                          : number.find_first_not_of("0123456789", afterSign);
    const char next = end == std::string::npos ? '\0' : number[end];
    if (next == ' ' || (isHexadecimal && next >= 'g' && next <= 'z')) {
        return std::nullopt;
    }
    return parseLeadingInt(number);
}

/// The arguments of a reference: a name in quotes, and the texts that follow it, as they were written.
class Arguments {
public:
    // For "Scale3Texture('bar',8,16,'horizontal')" the name is "bar", and the rest is cut from the
    // first comma after the second quote to the parenthesis: "8", "16" and "'horizontal'". Index 0
    // is thus the first argument after the name, and a quoted argument keeps its quotes.
    explicit Arguments(std::string_view reference)
        : name(between(reference, '\'', '\'')),
          _texts(text::split(between(after(after(reference, '\''), '\''), ',', ')'), ",")) {}

    std::string textAt(std::size_t index, const char* fallback = "") const {
        return index < _texts.size() ? _texts[index] : fallback;
    }

    /// Null when the argument is no number. A colour with an alpha byte keeps all of its 32 bits.
    Value numberAt(std::size_t index) const {
        const auto number = parseInteger(textAt(index));
        // 0xFF000000 is 4278190080, too large for a signed 32-bit integer, and becomes -16777216
        // with the same bits.
        return number ? Value(static_cast<std::int32_t>(*number)) : Value();
    }

    int intAt(std::size_t index) const { return fromValue<int>(numberAt(index)); }

    const std::string name;

private:
    std::vector<std::string> _texts;
};

} // namespace

UIResourceFactory::UIResourceFactory(UIFramework* framework, UIPackage* package)
    : _framework(framework), _package(package) {}

bool UIResourceFactory::isShared(std::string_view reference) {
    return isSharedWithoutPrefix(withoutPrefix(reference));
}

// Judges by the form alone, so a texture that the package lacks still counts as shared and throws
// only when it is resolved.
bool UIResourceFactory::isSharedWithoutPrefix(std::string_view reference) {
    const std::string_view kind = kindOf(reference);
    return namedColor(reference) || kind == QUAD || kind == SCALE3_TEXTURE || kind == SCALE9_TEXTURE || kind == TEXTURE;
}

Ref<Object> UIResourceFactory::getResource(std::string_view reference) {
    const std::string key(withoutPrefix(reference));
    if (const auto cached = _cache.find(key); cached != _cache.end()) {
        return cached->second;
    }
    // The right side is evaluated first, so a reference that throws leaves no null entry for the
    // next lookup to find.
    return _cache[key] = getNewResource(key);
}

// Text format descriptors are cached like textures: equal references give the same descriptor
// object, and a change to it reaches all its users.
Ref<BaseDescriptor> UIResourceFactory::getResourceDescriptor(std::string_view reference) {
    const Ref descriptor = as<BaseDescriptor>(getResource(reference));
    if (!descriptor) {
        throw UIError(fmt::format("Item is shared resource and not Descriptive value: {}", reference));
    }
    return descriptor;
}

Ref<Object> UIResourceFactory::getNewResource(const std::string& reference) {
    if (const char* color = namedColor(reference)) {
        return getSharedQuad(color);
    }
    const std::string_view kind = kindOf(reference);
    if (kind == QUAD) {
        return getSharedQuad(between(reference, '(', ')'));
    }
    if (kind == SCALE3_TEXTURE) {
        return parseScale3Texture(reference);
    }
    if (kind == SCALE9_TEXTURE) {
        return parseScale9Texture(reference);
    }
    if (kind == TEXT_FORMAT) {
        return parseTextFormat(reference);
    }
    if (kind == TEXTURE) {
        return getSharedTexture(reference);
    }
    throw UIError("Unrecognized tag " + reference);
}

Ref<UITexture> UIResourceFactory::parseScale3Texture(std::string_view reference) {
    const Arguments arguments(reference);
    // Only the word in quotes gives true; another word, one without quotes or a missing argument
    // gives false.
    const bool horizontal = between(arguments.textAt(2), '\'', '\'') == "horizontal";
    return getSharedScale3(arguments.name, arguments.intAt(0), arguments.intAt(1), horizontal);
}

Ref<UITexture> UIResourceFactory::parseScale9Texture(std::string_view reference) {
    const Arguments arguments(reference);
    const UIRectangle slice(arguments.intAt(0), arguments.intAt(1), arguments.intAt(2), arguments.intAt(3));
    return getSharedScale9(arguments.name, slice);
}

// A short reference still sets all five properties: without its last two arguments, the format is
// not bold and is aligned left.
Ref<BaseDescriptor> UIResourceFactory::parseTextFormat(std::string_view reference) const {
    const Arguments arguments(reference);
    const Ref descriptor = BaseDescriptor::forClass("UITextFormat", _framework->descriptorFactory);
    descriptor->setValue("font", arguments.name);
    descriptor->setValue("size", arguments.numberAt(0));
    descriptor->setValue("color", arguments.numberAt(1));
    descriptor->setValue("bold", arguments.textAt(2) == "true");
    descriptor->setValue("align", arguments.textAt(3, UITextFormat::LEFT));
    return descriptor;
}

Ref<UITexture> UIResourceFactory::getSharedTexture(const std::string& reference) {
    if (const auto cached = _texturesCache.find(reference); cached != _texturesCache.end()) {
        return cached->second;
    }
    const std::string name = between(reference, '\'', '\'');
    // Comes without `wrapTexture`, so the debug id is set on the object that the package returned,
    // and `clearCache` disposes that object.
    const Ref texture = _package->getTexture(name);
    if (!texture) {
        throw UIError("Not a valid texture " + reference);
    }
    texture->setDebugId(name);
    return _texturesCache[reference] = texture;
}

// The key is the colour as written, so "#ff0000" and "0xff0000" make two quads of the same colour.
Ref<UITexture> UIResourceFactory::getSharedQuad(const std::string& color) {
    if (const auto cached = _quadCache.find(color); cached != _quadCache.end()) {
        return cached->second;
    }
    const Ref quad = _framework->quadFrom(ColorUtils::parseColorHex(color), ColorUtils::parseAlpha(color));
    quad->setDebugId("Q" + color);
    return _quadCache[color] = quad;
}

Ref<UITexture> UIResourceFactory::getSharedScale3(const std::string& name, int firstRegion, int secondRegion,
                                                  bool horizontal) {
    // The "#" keeps the numbers apart: without it, regions 1 and 16 would share a key with 11 and
    // 6. A horizontal "bar" with regions 8 and 16 gives "bar#8#16#true".
    const std::string key = fmt::format("{}#{}#{}#{}", name, firstRegion, secondRegion, horizontal);
    if (const auto cached = _scale3Cache.find(key); cached != _scale3Cache.end()) {
        return cached->second;
    }
    if (!validTexture(name)) {
        throw UIError("Not a valid scale3 texture: " + key);
    }
    const Ref texture = _framework->scale3From(wrapTexture(name), firstRegion, secondRegion, horizontal);
    texture->setDebugId(name);
    return _scale3Cache[key] = texture;
}

Ref<UITexture> UIResourceFactory::getSharedScale9(const std::string& name, const UIRectangle& slice) {
    const std::string key =
        fmt::format("{}#{}#{}#{}#{}", name, toInt(slice.x), toInt(slice.y), toInt(slice.width), toInt(slice.height));
    if (const auto cached = _scale9Cache.find(key); cached != _scale9Cache.end()) {
        return cached->second;
    }
    if (!validTexture(name)) {
        throw UIError("Not a valid scale9 texture: " + key);
    }
    const Ref texture = _framework->scale9From(wrapTexture(name), slice);
    texture->setDebugId(name);
    return _scale9Cache[key] = texture;
}

/// A texture of its own over the same picture, which a backend may slice without changing the package's.
Ref<UITexture> UIResourceFactory::wrapTexture(const std::string& name) const {
    // The lookup is dereferenced as it is, so callers ask `validTexture` first.
    return _framework->textureFrom(_package->getTexture(name)->source());
}

bool UIResourceFactory::validTexture(std::string_view name) const {
    return _package->getTexture(name) != nullptr;
}

void UIResourceFactory::clearCache() {
    for (TextureCache* cache : {&_texturesCache, &_scale3Cache, &_scale9Cache, &_quadCache}) {
        for (const auto& [key, texture] : std::exchange(*cache, {})) {
            texture->dispose();
        }
    }
    // These entries hold the textures just disposed, and `getResource` would hand them out again.
    // Text formats are dropped with them and parsed anew.
    _cache.clear();
}

} // namespace duzeva::ui
