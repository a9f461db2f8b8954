#pragma once

#include "pack/Source.h"
#include "pack/Texts.h"

#include <map>

namespace duzeva::pack {

/// Makes every view of a built UI package with the client's own classes, and shows it in each of its states.
/// `models` gives the source of each view by its name. A view that cannot be made throws a `ContentError` that names
/// its source and what went wrong.
void checkViews(const std::string& archive, const Texts& texts, const std::map<std::string, Source>& models);

} // namespace duzeva::pack
