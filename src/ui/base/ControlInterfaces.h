#pragma once

#include "ui/base/IBaseControl.h"
#include "ui/base/UITexture.h"
#include "ui/util/UITextFormat.h"

// What screens know of the controls in their views. Derive from all of these virtually.
namespace duzeva::ui {

class Position;
class UILayout;

/// A control that shows a texture, as its picture or as its background.
class IHaveSkin : public virtual IBaseControl {
public:
    virtual Ref<UITexture> skin() const = 0;
    virtual void setSkin(UITexture* skin) = 0;
};

/// A control that shows a text.
class IHaveText : public virtual IBaseControl {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual Ref<UITextFormat> textFormat() const = 0;
    virtual void setTextFormat(UITextFormat* format) = 0;
    virtual bool wordWrap() const = 0;
    virtual void setWordWrap(bool wordWrap) = 0;
    virtual int textColor() const = 0;
    virtual void setTextColor(int color) = 0;
    virtual double maxMeasuredWidth() const = 0;
    virtual void setMaxMeasuredWidth(double width) = 0;
    /// The size of the laid-out text.
    virtual double textWidth() const = 0;
    virtual double textHeight() const = 0;
};

/// A control that can be pressed.
class IHaveInteraction : public virtual IBaseControl {
public:
    /// A completed press.
    virtual UISignal0& onTriggered() = 0;
    virtual UISignal0& onMouseDown() = 0;
    virtual UISignal0& onMouseOver() = 0;
    virtual UISignal0& onMouseOut() = 0;
};

/// Marks a control that has an icon.
class IHaveIcon : public virtual IBaseControl {};

/// A control that shows a value within a range.
class IHaveProgress : public virtual IBaseControl {
public:
    virtual double min() const = 0;
    virtual void setMin(double min) = 0;
    virtual double max() const = 0;
    virtual void setMax(double max) = 0;
    virtual double value() const = 0;
    virtual void setValue(double value) = 0;
    virtual UISignal0& onValueChanged() = 0;
};

/// A control that is either selected or not.
class ICanBeSelected : public virtual IBaseControl {
public:
    virtual bool selected() const = 0;
    virtual void setSelected(bool selected) = 0;
    /// Carries the new state on every change, also one made by code.
    virtual UISignal1<bool>& onSelected() = 0;
};

/// A control that holds others. Removing a child does not dispose it.
class ICanHaveChildren : public virtual IBaseControl {
public:
    virtual int numChildren() const = 0;
    virtual Ref<UILayout> layout() const = 0;
    virtual Ref<IBaseControl> addChild(IBaseControl* child) = 0;
    /// Takes the child from its present parent first. An index past the end appends.
    virtual Ref<IBaseControl> addChildAt(IBaseControl* child, int index) = 0;
    virtual Ref<IBaseControl> removeChild(IBaseControl* child) = 0;
    virtual Ref<IBaseControl> removeChildAt(int index) = 0;
    virtual void removeChildren() = 0;
    /// Null for an index outside the children.
    virtual Ref<IBaseControl> getChildAt(int index) const = 0;
    /// -1 for a control that is no child.
    virtual int getChildIndex(const IBaseControl* child) const = 0;
};

/// The plain container, with an optional background.
class Group : public virtual IHaveSkin, public virtual ICanHaveChildren {
public:
    /// A blocking group takes the pointer over its whole area, so that nothing beneath it does.
    virtual void setBlocking(bool blocking) = 0;
    virtual void setClipContent(bool clipContent) = 0;
};

/// A texture stretched to the control's size.
class Image : public virtual IHaveSkin {
public:
    /// The region of the texture that is shown; null for all of it.
    virtual Ref<Position> cutOut() const = 0;
    virtual void setCutOut(const Ref<Position>& cutOut) = 0;
};

/// The plain text control.
class Label : public virtual IHaveText {};

/// A label that the player can edit.
class TextInput : public virtual Label {
public:
    /// Shown while the field is empty.
    virtual std::string promptText() const = 0;
    virtual void setPromptText(const std::string& text) = 0;
    virtual bool displayAsPassword() const = 0;
    virtual void setDisplayAsPassword(bool displayAsPassword) = 0;
};

} // namespace duzeva::ui
