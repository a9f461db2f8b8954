#pragma once

#include "ui/describe/BaseDescriptor.h"
#include "ui/view/View.h"

namespace duzeva::ui {

class UIFactory;
class UIFramework;
class UINode;

/// One parsed view model, from which any number of views are built.
class ViewDescriptor final : public BaseDescriptor {
public:
    /// The factory made the descriptor, and keeps it.
    ViewDescriptor(UIFramework* framework, Weak<UIFactory> factory);

    /// Throws `CastException` when the root describes no control.
    Ref<View> instantiateView(InstantiateContext* context = nullptr) const;
    /// A view is always built in a context of its own.
    Value instantiate(InstantiateContext*) const override { return instantiateView(); }

    /// Each child of the node gives one entry: its name and its text.
    void setConfigNode(const UINode& node);
    std::optional<ViewConfig> cloneConfig() const { return _config; }
    void setParsingContext(ParsingContext* context);
    /// Throws `UIError` the second time.
    void setRoot(BaseDescriptor* root);

private:
    Ref<UIFramework> _framework;
    Weak<UIFactory> _factory;
    Ref<ParsingContext> _parsingContext;
    std::optional<ViewConfig> _config;
    Ref<BaseDescriptor> _root;
};

} // namespace duzeva::ui
