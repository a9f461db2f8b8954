#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The definitions table, from the files of definitions/. Every id, picture and text that a row names must exist.
std::string buildDefinitionsTable(const Job& job);

} // namespace duzeva::pack
