#pragma once

#include "devserver/Calendar.h"
#include "pack/Job.h"
#include "pack/Source.h"

namespace duzeva::pack {

/// The definitions table, from the files of definitions/. Every id, picture and text that a row names must exist.
/// A row's column "season" names a season of `calendar`, which then dates the row's times, and it is added to the
/// calendar's dated rows instead of the table; in the table those times are the season's first run from 1970.
std::string buildDefinitionsTable(const Job& job, devserver::Calendar& calendar);

/// The same, with the seasons of content/calendar.json, for a caller that wants the table alone.
std::string buildDefinitionsTable(const Job& job);

/// The seasons of content/calendar.json; none when there is no such file.
devserver::Calendar readSeasons(const Job& job);

/// The SVG of each definition of a type of train part or buildable, by the definition's id.
std::map<std::string, Source> definedPictures(const Job& job, const std::string& type);

} // namespace duzeva::pack
