#pragma once

#include "host/Bytes.h"

namespace duzeva::host {

/// The TrueType files of the built-in font.
ByteView regularFontFile();
ByteView boldFontFile();

} // namespace duzeva::host
