#pragma once

#include "core/resources/storage/ISource.h"

#include <unordered_map>

namespace duzeva::core {

/// The list of the game's content: one line "id,path" a file, ended by a line feed with or without a carriage return.
/// The path carries the file's CRC-32 in one to eight hexadecimal digits after the last underscore of its file name,
/// as in "trains/mallard_1F0A33C2.dat"; an entry without them cannot be loaded.
class CsvSource final : public ISource {
public:
    /// With `debug`, every file is fetched under its own id and never verified.
    explicit CsvSource(std::string_view rawData, bool debug = false);

    SourceRecord getData(const std::string& resourceId) const override;
    bool exist(const std::string& resourceId) const override { return _data.contains(resourceId); }
    void destroy() override { _data.clear(); }

private:
    void parseCSV(std::string_view rawData);

    std::unordered_map<std::string, std::string> _data;
    bool _debug;
};

} // namespace duzeva::core
