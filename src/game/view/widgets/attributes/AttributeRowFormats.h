#pragma once

#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class BaseItemDTO;
class IAttributeRenderer;

/// The texts and icons that the item panels' rows share.
namespace AttributeRowFormats {

/// The localized text of a key, with the values in place of its "%s".
std::string text(const std::string& key, const std::vector<Value>& values = {});
/// The small icon of a material, or of a sign such as "grid" or "wagon".
std::string smallIcon(const std::string& materialId);
/// "+N%".
std::string percent(int value);
/// "A / B".
std::string pair(int first, int second);
/// "+N/h" of a building's passengers. Another's building earns only the share that the game setting gives, the
/// product taken whole and the quotient rounded up.
std::string passengersPerHour(int perHour, bool isPlayers);
/// Puts the material's small icon into the row, from the package or else from the shared content.
void loadMaterialIcon(IAttributeRenderer& row, ui::UIFactory* factory, const std::string& materialId);
/// A locomotive's rows on the backgrounds of its tier: its profit with the tier badge and, for an item that knows
/// them, its power, slots, dispatch tax and experience, then its train sets when `showSets`.
void addLocomotiveRows(AttributeRendererFactory& rows, ui::UIFactory* factory, const BaseItemDTO* data, bool showSets);

} // namespace AttributeRowFormats

} // namespace duzeva::game
