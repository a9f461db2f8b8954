#pragma once

#include "pack/Job.h"
#include "pack/Source.h"

namespace duzeva::pack {

/// The definitions table, from the files of definitions/. Every id, picture and text that a row names must exist.
std::string buildDefinitionsTable(const Job& job);

/// The SVG of each definition of a type of train part or buildable, by the definition's id.
std::map<std::string, Source> definedPictures(const Job& job, const std::string& type);

} // namespace duzeva::pack
