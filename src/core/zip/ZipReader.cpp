/*
 * Walks an archive from its start, one local header after another, until the central directory or
 * the end record. `readEntry` does one step: signature, header, data and then a descriptor if the
 * flags announce one, all through the shared position of `_input`, so the order of the reads is
 * the format itself. An eager walk copies the data into the entries, while a streaming one mostly
 * leaves it in the archive for `Zip` to fetch. The central directory is consulted only to limit a
 * deflated member that has a descriptor.
 */
#include "core/zip/ZipReader.h"

#include "core/time/TimeUtils.h"
#include "core/zip/Zip.h"

#include <chrono>
#include <ctime>

namespace duzeva::core {
namespace {

constexpr std::uint32_t LOCAL_HEADER = 0x04034b50;
constexpr std::uint32_t CENTRAL_DIRECTORY = 0x02014b50;
constexpr std::uint32_t END_RECORD = 0x06054b50;
// Signed, unlike the other signatures, because it is compared with a CRC field that is read as
// signed.
constexpr std::int32_t DESCRIPTOR = 0x08074b50;

constexpr std::size_t SIGNATURE_SIZE = 4;
// What follows the signature: five shorts, three ints and two more shorts, 10 + 12 + 4 bytes.
constexpr std::size_t HEADER_SIZE = 26;
// The CRC and two sizes, without the signature that may stand before them.
constexpr std::size_t DESCRIPTOR_SIZE = 12;
constexpr std::size_t EXTRA_HEADER_SIZE = 4;

constexpr std::size_t END_RECORD_SIZE = 22;
constexpr std::size_t END_DIRECTORY_OFFSET = 16;
constexpr std::size_t MAX_COMMENT_SIZE = 65535;
constexpr std::size_t CENTRAL_HEADER_SIZE = 46;
// This offset and the next count from the start of a central record, its signature included.
constexpr std::size_t CENTRAL_FILE_SIZE_OFFSET = 24;
constexpr std::size_t CENTRAL_LOCAL_OFFSET_OFFSET = 42;

// Besides the two flags named below, this admits bits 1 and 2, which for deflate only describe the
// compression effort. Encryption, bit 0, is refused.
constexpr int SUPPORTED_FLAGS = 0x080e;
constexpr int FLAG_DESCRIPTOR = 0x0008;
constexpr int FLAG_UTF8 = 0x0800;

constexpr int METHOD_STORED = 0;
constexpr int METHOD_DEFLATE = 8;

constexpr int UNICODE_PATH_TAG = 0x7075;
/// The version and the name's CRC-32.
constexpr std::size_t UNICODE_PATH_HEADER_SIZE = 5;

constexpr const char* INVALID_DATA = "Invalid Zip Data";
constexpr const char* INVALID_EXTRA = "Invalid extra fields data";

std::size_t checkedSize(int size) {
    // Sizes are read as signed, so one of 2 GiB or more arrives negative and is refused.
    if (size < 0) {
        throw ZipException(INVALID_DATA);
    }
    return static_cast<std::size_t>(size);
}

ExtraField parseExtraField(int tag, host::ByteView data) {
    // Another version of this field is kept as unknown. An empty field enters the branch, without
    // `data[0]` being read, and is refused there.
    if (tag == UNICODE_PATH_TAG && (data.empty() || data[0] == 1)) {
        if (data.size() < UNICODE_PATH_HEADER_SIZE) {
            throw ZipException(INVALID_EXTRA);
        }
        BytesReader field(data.subspan(1));
        // Read before the braces below: they are evaluated from left to right, and the name, which
        // comes first in the struct, lies behind the CRC in the data.
        const std::int32_t crc = field.readInt();
        return FInfoZipUnicodePath{field.readString(), crc};
    }
    return FUnknown{tag, host::Bytes(data.begin(), data.end())};
}

/// The moment that a header's packed local time and date stand for, if they are valid.
std::optional<double> unpackMoment(int time, int date) {
    // The date packs 7 bits of year, 4 of month and 5 of day: 0x5921 is 2024-09-01. The time packs
    // 5 bits of hour, 6 of minute and 5 of two-second steps: 0x6C2F is 13:33:30.
    const int year = 1980 + (date >> 9);
    const int month = date >> 5 & 0x0f;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = date & 0x1f;
    local.tm_hour = time >> 11;
    local.tm_min = time >> 5 & 0x3f;
    local.tm_sec = 2 * (time & 0x1f);
    // Lets `mktime` find out whether summer time applied; 0 would put summer moments an hour off.
    local.tm_isdst = -1;
    const bool isValidDay = (std::chrono::year(year) / month / local.tm_mday).ok();
    // Tested first because `mktime` would turn 30 February into a day in March instead of failing.
    // Second steps of 30 and 31 give 60 and 62 and are refused too.
    if (!isValidDay || local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 59) {
        return std::nullopt;
    }
    return static_cast<double>(std::mktime(&local)) * 1000;
}

} // namespace

// `_input` only views the bytes, so `_bytes` keeps them alive. A null archive reads as an empty
// one, and the first step then throws.
ZipReader::ZipReader(const Ref<ByteArray>& bytes)
    : _bytes(bytes), _input(bytes ? host::ByteView(bytes->bytes) : host::ByteView()) {}

std::vector<Ref<ZipEntry>> ZipReader::readAll(const Ref<ByteArray>& bytes) {
    const auto reader = make<ZipReader>(bytes);
    std::vector<Ref<ZipEntry>> entries;
    // Folders are included here, unlike in `getNextEntry`. An archive that stops before a central
    // directory or end record throws instead of ending the list.
    while (Ref<ZipEntry> entry = reader->readEntry(Walk::Eager)) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

Ref<ZipEntry> ZipReader::getNextEntry() {
    Ref<ZipEntry> entry = readEntry(Walk::Streaming);
    while (entry && entry->fileName.ends_with('/')) {
        entry = readEntry(Walk::Streaming);
    }
    return entry;
}

void ZipReader::clean() {
    // The view is emptied before the bytes it points into are released. A later step finds nothing
    // to read and throws.
    _input = BytesReader(host::ByteView());
    _bytes = nullptr;
}

Ref<ZipEntry> ZipReader::readEntry(Walk walk) {
    require(SIGNATURE_SIZE);
    // Taken before the signature is read, since the central directory identifies a member by the
    // offset of its header.
    const std::size_t signatureAt = _input.position();
    const std::uint32_t signature = _input.readUnsignedInt();
    if (signature == CENTRAL_DIRECTORY || signature == END_RECORD) {
        // The signature stays consumed, so a walk must stop at its first null.
        return nullptr;
    }
    if (signature != LOCAL_HEADER) {
        throw ZipException(INVALID_DATA);
    }

    const auto entry = make<ZipEntry>();
    const bool hasDescriptor = readHeader(*entry, walk) & FLAG_DESCRIPTOR;
    entry->bytes = _bytes;
    entry->position = _input.position();
    if (hasDescriptor && entry->compressed) {
        // Only inflating tells where such a member ends, and only the central directory how long it may grow.
        Inflated inflated = Zip::inflate(*entry, centralFileSize(*entry, signatureAt));
        entry->data = make<ByteArray>(std::move(inflated.bytes));
        // `Zip::inflate` works with a reader of its own, so `_input` has to be moved past the
        // consumed bytes to reach the descriptor.
        _input.setPosition(entry->position + inflated.consumed);
    } else {
        // A stored member has no end mark, so its length comes from the header even when a
        // descriptor follows.
        readData(*entry, walk);
    }
    if (hasDescriptor) {
        // Must precede the check, because it replaces the CRC and the size that the check compares
        // with.
        readDescriptor(*entry);
        if (entry->data) {
            Zip::check(*entry, entry->data->bytes);
        }
    } else if (entry->data && !entry->compressed) {
        // Data that is still compressed waits for `Zip::getBytes`, as the CRC covers the
        // uncompressed content.
        Zip::check(*entry, entry->data->bytes);
    }
    return entry;
}

int ZipReader::readHeader(ZipEntry& entry, Walk walk) {
    require(HEADER_SIZE);
    [[maybe_unused]] const int versionNeeded = _input.readUnsignedShort();
    const int flags = _input.readUnsignedShort();
    if (flags & ~SUPPORTED_FLAGS) {
        throw ZipException("Unsupported flags " + std::to_string(flags));
    }
    const int method = _input.readUnsignedShort();
    if (method != METHOD_STORED && method != METHOD_DEFLATE) {
        throw ZipException("Unsupported compression " + std::to_string(method));
    }
    entry.compressed = method != METHOD_STORED;
    entry.fileTime = readZipDate(walk);
    entry.crc32 = _input.readInt();
    entry.dataSize = checkedSize(_input.readInt());
    entry.fileSize = checkedSize(_input.readInt());
    const auto nameLength = static_cast<std::size_t>(_input.readUnsignedShort());
    const auto extraLength = static_cast<std::size_t>(_input.readUnsignedShort());

    // Also makes sure that the data itself is there. Two lengths of at most 65535 and a size below
    // 2 GiB cannot overflow the sum.
    require(nameLength + extraLength + entry.dataSize);
    entry.fileName = _input.readUTFBytes(nameLength);
    entry.extraFields = readExtra(extraLength, (flags & FLAG_UTF8) != 0);
    return flags;
}

void ZipReader::readData(ZipEntry& entry, Walk walk) {
    // Read in both walks, because this moves `_input` on to the next header; only the copy depends
    // on the walk.
    const host::ByteView stored = _input.readView(entry.dataSize);
    if (walk == Walk::Eager) {
        entry.data = make<ByteArray>(host::Bytes(stored.begin(), stored.end()));
    }
}

void ZipReader::readDescriptor(ZipEntry& entry) {
    require(DESCRIPTOR_SIZE);
    entry.crc32 = _input.readInt();
    if (entry.crc32 == DESCRIPTOR) {
        // The signature took 4 of the 12 bytes tested above, so the full 12 are required again
        // behind it.
        require(DESCRIPTOR_SIZE);
        entry.crc32 = _input.readInt();
    }
    // The compressed size is held against the distance covered since the data began, and is not
    // kept.
    if (checkedSize(_input.readInt()) > _input.position() - entry.position) {
        throw ZipException(INVALID_DATA);
    }
    entry.fileSize = checkedSize(_input.readInt());
    // Inflated content already lies in `data`, so the entry now describes a stored member and
    // `Zip::getBytes` will not inflate it again.
    entry.dataSize = entry.fileSize;
    entry.compressed = false;
}

double ZipReader::readZipDate(Walk walk) {
    const int time = _input.readUnsignedShort();
    const int date = _input.readUnsignedShort();
    if (const auto moment = unpackMoment(time, date)) {
        return *moment;
    }
    // An eager walk refuses an invalid date, while a streaming one puts the current time in its
    // place.
    if (walk == Walk::Eager) {
        throw ZipException(INVALID_DATA);
    }
    return TimeUtils::getNowTime();
}

std::vector<ExtraField> ZipReader::readExtra(std::size_t length, bool utf8Names) {
    // A reader limited to the block keeps a wrong field size from reaching into the member's data.
    BytesReader block(_input.readView(length));
    std::vector<ExtraField> fields;
    if (utf8Names) {
        fields.emplace_back(std::in_place_type<FUtf8>);
    }
    while (block.bytesAvailable() > 0) {
        if (block.bytesAvailable() < EXTRA_HEADER_SIZE) {
            throw ZipException(INVALID_EXTRA);
        }
        const int tag = block.readUnsignedShort();
        const auto size = static_cast<std::size_t>(block.readUnsignedShort());
        if (size > block.bytesAvailable()) {
            throw ZipException(INVALID_EXTRA);
        }
        fields.push_back(parseExtraField(tag, block.readView(size)));
    }
    return fields;
}

std::size_t ZipReader::centralFileSize(const ZipEntry& entry, std::size_t headerAt) {
    // Built once, on the first deflated member with a descriptor; other archives never pay for the
    // search.
    if (!_centralSizes) {
        _centralSizes = readCentralSizes();
    }
    const auto found = _centralSizes->find(headerAt);
    if (found == _centralSizes->end()) {
        throw ZipException("The central directory gives no size for the member \"" + entry.fileName + "\"");
    }
    return found->second;
}

std::map<std::size_t, std::size_t> ZipReader::readCentralSizes() const {
    const host::ByteView archive = _bytes ? host::ByteView(_bytes->bytes) : host::ByteView();
    std::map<std::size_t, std::size_t> sizes;
    if (archive.size() < END_RECORD_SIZE) {
        return sizes;
    }
    // The end record closes the archive, behind a comment of up to 65535 bytes.
    const std::size_t lowest = archive.size() - std::min(archive.size(), END_RECORD_SIZE + MAX_COMMENT_SIZE);
    // Runs backward, and the decrement in the condition lets it include `lowest` even at 0. With
    // 100 bytes `at` starts at 79, and the first place tried is 78, exactly 22 before the end.
    for (std::size_t at = archive.size() - END_RECORD_SIZE + 1; at-- > lowest;) {
        BytesReader end(archive.subspan(at));
        if (end.readUnsignedInt() != END_RECORD) {
            continue;
        }
        end.setPosition(END_DIRECTORY_OFFSET);
        const std::size_t directoryAt = end.readUnsignedInt();
        if (directoryAt > archive.size()) {
            // An empty table makes `centralFileSize` throw for the member that asked.
            return sizes;
        }
        BytesReader directory(archive.subspan(directoryAt));
        // The size test covers all fixed fields, the last of which ends at 42 + 4. From here on
        // positions count from the directory's start, not the archive's.
        while (directory.bytesAvailable() >= CENTRAL_HEADER_SIZE && directory.readUnsignedInt() == CENTRAL_DIRECTORY) {
            const std::size_t recordAt = directory.position() - SIGNATURE_SIZE;
            directory.setPosition(recordAt + CENTRAL_FILE_SIZE_OFFSET);
            const std::size_t fileSize = directory.readUnsignedInt();
            const std::size_t nameLength = directory.readUnsignedShort();
            const std::size_t extraLength = directory.readUnsignedShort();
            const std::size_t commentLength = directory.readUnsignedShort();
            directory.setPosition(recordAt + CENTRAL_LOCAL_OFFSET_OFFSET);
            // If two records name the same header offset, the first one's size stays.
            sizes.emplace(directory.readUnsignedInt(), fileSize);
            const std::size_t next = recordAt + CENTRAL_HEADER_SIZE + nameLength + extraLength + commentLength;
            // The sum on the right is the directory view's full length. A record that claims to
            // run past it ends the walk, but the sizes found so far are kept.
            if (next > directory.position() + directory.bytesAvailable()) {
                break;
            }
            directory.setPosition(next);
        }
        return sizes;
    }
    return sizes;
}

void ZipReader::require(std::size_t length) const {
    if (length > _input.bytesAvailable()) {
        throw ZipException(INVALID_DATA);
    }
}

} // namespace duzeva::core
