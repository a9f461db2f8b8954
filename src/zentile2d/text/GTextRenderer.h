#pragma once

#include "runtime/Object.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/utils/GHAlignType.h"
#include "zentile2d/utils/GVAlignType.h"

#include <functional>
#include <string>

namespace duzeva::zentile {

/// A text in a box. It is laid out only when it is next drawn or measured.
class GTextRenderer : public virtual Object {
public:
    /// Lays the text out now.
    virtual void invalidate() {}
    bool isDirty() const { return z2d_dirty; }

    const std::string& text() const { return z2d_text; }
    /// In UTF-16 units.
    int textLength() const { return static_cast<int>(z2d_units.size()); }
    double fontScale() const { return z2d_fontScale; }
    /// Added after each character, in font pixels.
    double tracking() const { return z2d_tracking; }
    GVAlignType vAlign() const { return z2d_vAlign; }
    GHAlignType hAlign() const { return z2d_hAlign; }
    /// The box takes the size of the text, which then neither wraps nor is cut off.
    bool autoSize() const { return z2d_autoSize; }

    void setText(const std::string& value);
    /// Shows an asterisk for each character, as for a password. `text` stays the real one.
    void setMasked(bool value);
    void setFontScale(double value) { change(z2d_fontScale, value); }
    void setTracking(double value) { change(z2d_tracking, value); }
    void setVAlign(GVAlignType value) {
        z2d_vAlign = value;
        z2d_dirty = true;
    }
    void setHAlign(GHAlignType value) {
        z2d_hAlign = value;
        z2d_dirty = true;
    }
    void setAutoSize(bool value) { change(z2d_autoSize, value); }

    /// The size of the box.
    double width();
    double height();
    void setWidth(double value);
    void setHeight(double value);
    /// The size of the text in it.
    double textWidth();
    double textHeight();

    GBlendMode blendMode = GBlendMode::NORMAL;
    /// Added between lines, in font pixels.
    double z2d_lineSpace = 0;
    /// Called when a setting changes that the size of an auto-sized box follows: all but the box's size and the
    /// alignments.
    std::function<void()> onMeasureChanged;

protected:
    template <class T>
    void change(T& setting, const T& value) {
        const bool differs = !(setting == value);
        setting = value;
        z2d_dirty = true;
        if (differs) {
            measureChanged();
        }
    }

    void measureChanged() const {
        if (onMeasureChanged) {
            onMeasureChanged();
        }
    }

    void layOutIfDirty();

    bool z2d_dirty = false;
    std::string z2d_text;
    std::u16string z2d_units;
    double z2d_fontScale = 1;
    double z2d_tracking = 0;
    GVAlignType z2d_vAlign = GVAlignType::TOP;
    GHAlignType z2d_hAlign = GHAlignType::LEFT;
    bool z2d_autoSize = false;
    bool z2d_masked = false;
    double z2d_width = 100;
    double z2d_height = 100;
    double z2d_textWidth = 0;
    double z2d_textHeight = 0;
};

} // namespace duzeva::zentile
