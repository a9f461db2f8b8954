#pragma once

#include "core/util/ByteArray.h"

#include <functional>

/// Writes small content files by hand, as texts of bytes.

namespace duzeva::game::files {

/// Big-endian numbers, one after another.
std::string shorts(std::initializer_list<int> values);
std::string ints(std::initializer_list<int> values);
std::string floats(std::initializer_list<float> values);
std::string byte(int value);
/// A text after its length.
std::string utf(const std::string& text);

std::string container(const std::vector<std::pair<std::string, std::string>>& entries);
/// Regions of 4 by 2, each given as its index and its rotation byte.
std::string regionTable(const std::vector<std::pair<int, int>>& regions);
/// A structure whose node `nodeName`, at (10, 20), plays `timeline` over `frames` frames on its child "load", which is
/// an instance of a prototype with one picture of 10 by 10, centred on it.
std::string structure(const std::string& timeline, const std::string& nodeName = "mat_full", int frames = 20);
/// A timeline for `structure`, with keys at frames 0 and `lastKey`.
std::string keyedTimeline(int type, std::initializer_list<float> values, int childIndex = 0, int lastKey = 10);

Ref<core::ByteArray> bytesOf(const std::string& file);
/// Visits the file cut off at each length, and with each byte changed.
void forEachDamaged(const std::string& file, const std::function<void(const std::string&)>& visit);

} // namespace duzeva::game::files
