#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class ICanHaveChildren;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class GiftBoxDefinition;

/// Fills a gift row's attributes container with the rows of its gift's kind: a building's passengers and width, a
/// flag's limit and income, an experience wagon's bonus, a coach's seats and mail.
class GiftRendererAttributes final : public virtual Object {
public:
    GiftRendererAttributes(ui::UIFactory* uiFactory, ui::ICanHaveChildren* container);

    /// Replaces the rows of the last item by those of `item`.
    void setAttributes(const GiftBoxDefinition& item);
    /// Gives the rows back to the shared pool.
    void clear();

private:
    void labelled(const std::string& value, const std::string& materialId, const char* labelKey);

    Ref<ui::UIFactory> _uiFactory;
    Ref<AttributeRendererFactory> _attributeRendererFactory;
};

} // namespace duzeva::game
