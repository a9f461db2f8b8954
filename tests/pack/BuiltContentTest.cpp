/*
 * Checks the content that the build has already made by reading it back much as a client would.
 * One helper follows the served file list into a map from id to bytes, and tests walk that map:
 * one loads the files through the client's resource manager, others open pictures and theme queues
 * directly. Three tests set a lower bound on how much they examined, so an empty or misread file
 * list fails instead of passing with nothing checked.
 */
#include "game/services/content/ContentTest.h"

#include "core/resources/storage/CsvSource.h"
#include "game/core/MaterialId.h"
#include "game/definitions/formats/DatFile.h"
#include "game/definitions/structure/StructureData.h"
#include "game/services/content/DuzevaResourceManager.h"
#include "game/services/content/DuzevaResourceType.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/services/content/SpineData.h"
#include "game/services/content/StructureLoaderData.h"
#include "host/BandedPng.h"
#include "host/VorbisStream.h"
#include "pack/Source.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <gmock/gmock.h>

#include <regex>

namespace duzeva::game {
namespace {

namespace fs = std::filesystem;
using Type = DuzevaResourceType;

/// The files that the build target `content` made, as the stand-in serves them.
std::map<std::string, std::string> builtContent() {
    const fs::path served = SERVED_CONTENT;
    const Value lists = pack::Source::read(served / "filelists/core.json").json()["files"];
    std::map<std::string, std::string> files;
    for (const Value& entry : lists.items()) {
        if (entry["name"].asText() != "content_filelist") {
            continue;
        }
        // A list holds one id and address to a line. The part before the first comma becomes the
        // key, and the rest is a path below static whose bytes become the value; a line with no
        // comma, such as the empty one after a last line break, is passed over.
        for (const std::string& line :
             text::split(pack::Source::read(served / "static" / entry["url"].asText()).text, "\n")) {
            const auto comma = line.find(',');
            if (comma != std::string::npos) {
                files[line.substr(0, comma)] = pack::Source::read(served / "static" / line.substr(comma + 1)).text;
            }
        }
    }
    return files;
}

/// The resource type that the client loads a file as; none for files that another reader takes.
const char* resourceTypeOf(const std::string& id) {
    if (id.find('/') == std::string::npos || id.starts_with("misc/")) {
        return nullptr;
    }
    // The first match wins, so this folder is tested before any ending: an id under theme2/ is a
    // theme whatever it ends with.
    if (id.starts_with("theme2/")) {
        return Type::THEME;
    }
    if (id.ends_with(".dat")) {
        return Type::ZENTILE2D_STRUCTURE;
    }
    // Tested ahead of .png because touch masks end in .png too: b/map/7.png must come out as gray
    // pixel data, not as a texture.
    if (id.find("/map/") != std::string::npos) {
        return Type::GRAY_PIXEL_DATA;
    }
    if (id.ends_with(".png")) {
        return Type::PNG_TEXTURE;
    }
    if (id.ends_with(".spine")) {
        return Type::SPINE;
    }
    if (id.ends_with(".json")) {
        return Type::CONTENT_DEFINITION;
    }
    return nullptr;
}

class BuiltContent : public ContentTest {
protected:
    BuiltContent() {
        for (const auto& [id, bytes] : files) {
            serve(id, bytes);
        }
        createStorage();
        settle();
    }

    // Initialised before the constructor's body runs, although it is declared below it, so the
    // loop there already has the files to serve.
    const std::map<std::string, std::string> files = builtContent();
};

TEST_F(BuiltContent, EveryFileLoadsThroughTheClientsOwnLoader) {
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0]->error.isNull()) << "The core atlas loads";
    EXPECT_TRUE(service->getPlaceholder("loco"));
    service->loadBalloonsChestsAtlas("balloons_chests");
    settle();
    EXPECT_TRUE(service->getChestParachuteTexture());

    std::map<std::string, Ref<core::ResourceHandle>> handles;
    for (const auto& [id, bytes] : files) {
        // Sounds are opened directly with the host's decoder and so get no handle; a file with
        // neither an .ogg name nor a resource type is left unchecked here.
        if (id.ends_with(".ogg")) {
            host::VorbisStream sound(std::make_shared<const host::Bytes>(bytes.begin(), bytes.end()));
            EXPECT_GT(sound.lengthSeconds(), 0) << id;
        } else if (const char* type = resourceTypeOf(id)) {
            // resourceTypeOf returns this same constant, so comparing the two pointers is enough
            // to tell definitions from the rest.
            const char* dataType = type == Type::CONTENT_DEFINITION ? core::ResourceDataType::JSON : CUSTOM_DATA_TYPE;
            handles[id] = service->resourceManager()->getResource(type, dataType, id);
            handles[id]->detain(service);
        }
    }
    // The loop has made its requests and they are settled together here, before the outcomes are
    // read; a handle that is not ready shows its error in the message below.
    settle();
    EXPECT_GT(handles.size(), 250u);
    for (const auto& [id, handle] : handles) {
        EXPECT_TRUE(handle->isReady()) << id << " " << toJson(handle->error());
    }
    const auto train = MVResourceBuilder::getStructureLoaderData(handles.at("loco/normal/meadowlarkd.dat")->resource());
    EXPECT_GT(train->structureData->symbols.size(), 4u);
    EXPECT_THAT(log.takeMessages(), testing::IsEmpty());
}

// Where the interface's icons cannot be put on the station's sprites (the display list's), a ride's loot takes the
// content's picture of its material: gold, and the experience that every few prizes bring.
TEST_F(BuiltContent, EachKindOfARidesLootHasAPictureOfItsOwn) {
    for (const char* material : {MaterialId::GOLD, MaterialId::_XP}) {
        EXPECT_TRUE(files.contains(ResourcesIdsFactory::getMaterialResourceId(material, false))) << material;
    }
}

/// Whether a picture is laid out exactly as the content tool writes it, so that its bands decode apart.
testing::AssertionResult decodesInBands(std::string_view file) {
    const std::optional<host::PngBands> bands = host::PngBands::of(host::viewAsBytes(file));
    if (!bands) {
        return testing::AssertionFailure() << "not laid out in bands";
    }
    // Room for one band of pixels, overwritten by each band in turn, so the whole picture is not
    // held at once.
    std::vector<host::Pixel> rows(static_cast<std::size_t>(bands->width()) * bands->bandRows());
    for (std::size_t band = 0; band < bands->count(); ++band) {
        if (!bands->decode(band, rows)) {
            return testing::AssertionFailure() << "band " << band << " does not decode apart";
        }
    }
    return testing::AssertionSuccess();
}

// The devices decode a picture in bands side by side only when it is laid out exactly as the content tool writes it,
// which every picture that the tool writes must still be: those served alone, and the atlases, fonts and pages in the
// containers of the interface packages, themes, trains and skeletons.
TEST(BuiltPictures, EveryPictureDecodesInBands) {
    int pictures = 0;
    int inContainers = 0;
    const std::regex pictureEntry(R"(([A-Za-z0-9_./-]+\.png))");
    for (const auto& [id, file] : builtContent()) {
        // Masks under /map/ are left out, as they are read as gray pixel data and not as textures.
        if (id.ends_with(".png") && id.find("/map/") == std::string::npos) {
            EXPECT_TRUE(decodesInBands(file)) << id;
            ++pictures;
            continue;
        }
        if (!file.starts_with("DAT")) {
            continue;
        }
        const auto container = DatFile::loadFromBytes(make<core::ByteArray>(host::Bytes(file.begin(), file.end())));
        // Entry names are searched for as text in the container's raw bytes. A match is no more
        // than a candidate: getFile answers null for one that names no entry, and it is then
        // passed over.
        for (auto it = std::sregex_iterator(file.begin(), file.end(), pictureEntry); it != std::sregex_iterator();
             ++it) {
            if (const auto picture = container->getFile((*it)[1].str())) {
                EXPECT_TRUE(decodesInBands(host::viewAsText(picture->bytes))) << id << " " << (*it)[1];
                ++inContainers;
            }
        }
    }
    EXPECT_GT(pictures, 100);
    EXPECT_GT(inContainers, 40);
}

TEST(BuiltLanguageFont, TheJapaneseFontBesideTheClientHasAFaceOfItsOwnAndAPage) {
    const std::string file = pack::Source::read(std::filesystem::path(PACKAGED_CONTENT) / "font_ja.dat").text;
    const auto container = DatFile::loadFromBytes(make<core::ByteArray>(host::Bytes(file.begin(), file.end())));
    const Xml description = Xml::parse(host::viewAsText(container->requireFile("font.fnt")->bytes));
    EXPECT_EQ(description.firstElement().firstElement().get("face"), "ArialJP");
    EXPECT_GT(host::Image::decode(container->requireFile("font.png")->bytes).width(), 64);
}

TEST(BuiltThemes, AQueueLengthCountsItsOwnFourBytesSoOffsetZeroIsAnEmptyQueue) {
    int queues = 0;
    const std::regex queueEntry(R"(([A-Za-z0-9_.-]+\.bin))");
    for (const auto& [id, file] : builtContent()) {
        if (!id.starts_with("theme2/")) {
            continue;
        }
        const auto container = DatFile::loadFromBytes(make<core::ByteArray>(host::Bytes(file.begin(), file.end())));
        for (auto it = std::sregex_iterator(file.begin(), file.end(), queueEntry); it != std::sregex_iterator(); ++it) {
            const auto blob = container->getFile((*it)[1].str());
            if (!blob) {
                continue;
            }
            const std::string bytes(host::viewAsText(blob->bytes));
            ASSERT_GE(bytes.size(), 4u) << id;
            // Big-endian 4 is the length field alone. A reader that starts at offset 0 puts the
            // queue's end at 0 + 4, which is where it stands after reading the length, so it draws
            // nothing. The size is passed to std::string because the literal begins with zero
            // bytes and would otherwise end at once.
            EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0\4", 4)) << id << " " << (*it)[1];
            ++queues;
        }
    }
    EXPECT_GT(queues, 0);
}

} // namespace
} // namespace duzeva::game
