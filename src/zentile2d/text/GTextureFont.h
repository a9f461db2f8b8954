#pragma once

#include "runtime/Xml.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/text/GFont.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace duzeva::display {
struct FontDescription;
} // namespace duzeva::display

namespace duzeva::zentile {

class GTexture;

/// One glyph. Its metrics are stored divided by its texture's scale factor.
class GTextureChar final : public virtual Object {
public:
    void dispose() { z2d_texture = nullptr; }

    /// From the pen, and from the top of the line, to the picture's corner.
    double z2d_xoffset = 0;
    double z2d_yoffset = 0;
    double z2d_xadvance = 0;
    Ref<GTexture> z2d_texture;
};

/// A bitmap font: one texture with a glyph for each UTF-16 unit that it knows.
class GTextureFont : public GFont {
public:
    static void describe(ClassBuilder<GTextureFont>& c);

    /// Null when the font has none. A glyph of a description is made when it is first asked for.
    Ref<GTextureChar> getChar(int code) const;
    /// Reads a description with `info`, `common`, `chars` and perhaps `kernings`. A malformed one is an error. Its
    /// glyphs lie in the font's texture as it is now; each is made only once it is asked for, as a text shows few of
    /// them.
    void addCharsFromXml(const Xml& document);
    /// Reads a description as `addCharsFromXml` does, malformed ones being the same error, for `addChars`.
    static display::FontDescription readDescription(const Xml& document);
    /// Takes a description that `readDescription` gave, as `addCharsFromXml` takes the one that it reads.
    void addChars(const display::FontDescription& description);
    Ref<GTextureChar> addChar(int code, const GRectangle& region, double xoffset, double yoffset, double xadvance);
    double getKerning(int first, int second) const;
    /// The glyphs' sub-textures stay registered until the texture is disposed.
    void dispose() override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GTexture> texture;
    int lineHeight = 0;
    int base = 0;
    std::string face;
    bool italic = false;
    bool bold = false;
    /// Where the font's picture begins in the texture.
    int regionOffsetX = 0;
    int regionOffsetY = 0;
    /// By the codes of the left and the right character.
    std::map<std::pair<int, int>, int> kerning;
    /// The glyphs made so far.
    mutable std::unordered_map<int, Ref<GTextureChar>> z2d_chars;

private:
    /// A glyph that a description gave and that has not been asked for yet: where it lies and how it is placed.
    struct DescribedGlyph {
        int code = 0;
        GRectangle region;
        double xoffset = 0;
        double yoffset = 0;
        double xadvance = 0;
    };

    static Ref<GTextureChar> makeChar(const std::string& fontId, GTexture* texture, int code, const GRectangle& region,
                                      double xoffset, double yoffset, double xadvance);
    void makeDescribedChars();

    /// By their codes, one for each.
    std::vector<DescribedGlyph> _described;
    /// The texture that they lie in.
    Ref<GTexture> _describedIn;
};

} // namespace duzeva::zentile
