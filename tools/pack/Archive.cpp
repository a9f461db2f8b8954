#include "pack/Archive.h"

#include "runtime/Exception.h"

#include <zip.h>

#include <memory>
#include <string>

namespace duzeva::pack {

namespace {

/// 1 January 2020, as MS-DOS wrote it.
constexpr zip_uint16_t FIXED_DATE = (40 << 9) | (1 << 5) | 1;

/// Whether a file is compressed already, as a picture or a sound is: deflated again, it is a few bytes in a thousand
/// smaller, and the client must inflate it as it starts.
bool isCompressed(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".ogg");
}

void require(bool succeeded) {
    if (!succeeded) {
        throw Exception("Cannot write a ZIP archive");
    }
}

} // namespace

std::string zipOf(const Files& files) {
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    require(archive != nullptr);
    zip_source_keep(buffer.get());

    for (const auto& [path, bytes] : files) {
        zip_source_t* content = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, path.c_str(), content, ZIP_FL_ENC_UTF_8);
        require(index >= 0 && zip_file_set_dostime(archive, index, 0, FIXED_DATE, 0) == 0);
        if (isCompressed(path)) {
            require(zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) == 0);
        }
    }
    require(zip_close(archive) == 0);

    zip_stat_t facts;
    require(zip_source_stat(buffer.get(), &facts) == 0 && zip_source_open(buffer.get()) == 0);
    std::string bytes(facts.size, '\0');
    require(zip_source_read(buffer.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
    zip_source_close(buffer.get());
    return bytes;
}

} // namespace duzeva::pack
