#pragma once

#include "ui/parse/UINode.h"

#include <map>

namespace duzeva::ui {

/// One style file: its styles, and the factory variables under which they are to be preferred.
class StyleNode {
public:
    /// The accepted values of each variable.
    using Config = std::map<std::string, std::vector<std::string>>;
    using Styles = std::map<std::string, Ref<UINode>, std::less<>>;

    /// The root's attributes are the conditions, and its children the styles.
    explicit StyleNode(const UINode& root);

    const Config& config() const { return _configMap; }
    const Styles& styles() const { return _stylesMap; }

private:
    Config _configMap;
    Styles _stylesMap;
};

} // namespace duzeva::ui
