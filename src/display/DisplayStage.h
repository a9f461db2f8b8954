#pragma once

#include "display/DisplayGroup.h"
#include "host/Component.h"

namespace duzeva::host {
class GraphicsDevice;
class Texture;
} // namespace duzeva::host

namespace duzeva::display {

class TextNode;

/// What one report of the pointer says.
enum class PointerReport { Move, Down, Up, Wheel };

/// Shows a display tree over the window, in window pixels from the top left, and gives it the pointer and the keys.
/// Added to the frame loop after the 2D engine's component, it draws above what the engine drew.
class DisplayStage final : public host::Component {
public:
    DisplayStage();

    /// The group that holds everything shown. It stays at the window's origin, unscaled.
    const Ref<DisplayGroup>& root() const { return _root; }
    double stageWidth() const;
    double stageHeight() const;

    /// Feeds the focused text field this frame's typing, and announces its change.
    void update() override;
    /// Draws the tree back to front on the screen, unless the loop draws nothing this frame.
    void postRender() override;
    /// Draws the tree now; the draw calls that it took.
    int drawTree();

    /// Routes one report in window pixels to the object that takes the pointer there (`targetAt`). Tells whether such
    /// an object took the report. The event goes to that object and then to each of its ancestors; one that is hidden
    /// hears only that the pointer went out.
    bool pointer(PointerReport type, double x, double y, bool buttonDown, int delta = 0);
    /// The object that takes the pointer at a point, or null, found as the scene graph's UI finds it, so that both
    /// backends answer alike. The tree is searched front to back, children before their group; a clipping mask or
    /// `mouseChildren` off keeps the search out of a group's children. Each visible object that the point lies
    /// strictly inside stands for its nearest mouse-enabled ancestor, itself included: that one is taken unless one
    /// found before lies inside it, and the search ends at the first hit on an object that is mouse-enabled itself, so
    /// that something drawn without taking the pointer lets it through to what lies below. The root and the groups
    /// directly on it, the roots of whole interfaces, take nothing themselves.
    Ref<DisplayNode> targetAt(Point point) const;

    /// The one text field that the typing goes to, or null.
    Ref<TextNode> focus() const;
    void setFocus(TextNode* field);

    /// Empties the tree and forgets the pointer and the focus, for a new start of the engine.
    void reset();

private:
    struct Search;
    /// Whether an object that is mouse-enabled itself was hit in the node's subtree, which ends the search.
    bool search(const DisplayNode& node, Point inParent, Search& found) const;
    bool hitsAnything(const DisplayNode& node, Point point) const;
    Ref<DisplayNode> raised(const DisplayNode& node) const;
    void send(DisplayNode* target, PointerType type, Point at, bool buttonDown, int delta = 0) const;
    host::Texture* whitePixel();

    Ref<DisplayGroup> _root;
    Weak<DisplayNode> _over;
    Weak<DisplayNode> _pressed;
    Weak<TextNode> _focus;
    Ref<host::Texture> _whitePixel;
    const host::GraphicsDevice* _whitePixelDevice = nullptr;
};

} // namespace duzeva::display
