#pragma once

#include <string>
#include <string_view>

namespace duzeva::game::SharedTexts {

/// The one copy of a text that many records repeat: their object type, an era, a kind of wagon, an icon. A record holds
/// a pointer to it in place of a string of its own, which keeps the tens of thousands of records small enough to be
/// read from cache. The copies last as long as the process, so only columns with a handful of values may use this.
const std::string& of(std::string_view text);

/// The empty text, for the fields of a record that has not been read yet.
inline const std::string EMPTY;

} // namespace duzeva::game::SharedTexts
