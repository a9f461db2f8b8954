#include "pack/UIPackages.h"

#include "game/view/gui/DuzevaDescriptorFactory.h"
#include "pack/Archive.h"
#include "pack/Atlas.h"
#include "pack/BitmapFont.h"
#include "pack/Svg.h"
#include "pack/Views.h"
#include "runtime/Json.h"
#include "ui/pkg/UIPackage.h"
#include "ui/util/FontChoice.h"

#include <fmt/core.h>

#include <iterator>
#include <regex>
#include <set>

namespace duzeva::pack {

namespace {

/// The client draws all its plain rectangles from a texture of this name.
constexpr const char* WHITE_PIXEL = "single-white-pixel";
/// The name of a package's atlas of everything that is not kept apart.
constexpr const char* MAIN_ATLAS = "atlas";

struct Picture {
    Source svg;
    double scale = 1;
    /// The atlas that holds it.
    std::string atlas = MAIN_ATLAS;
};

/// The control classes that a view may use: the backend's and the game's own.
Ref<ui::DescriptorFactory> clientClassTable() {
    return make<game::DuzevaDescriptorFactory>();
}

void forEachMatch(const std::string& text, const std::regex& pattern,
                  const std::function<void(const std::smatch&)>& visit) {
    std::for_each(std::sregex_iterator(text.begin(), text.end(), pattern), {}, visit);
}

/// Every picture that a view may name. The client also asks for each icon at half its size. The pictures of a folder
/// in `apart` go into an atlas of their own, named after the folder: the client decodes an atlas when it first draws
/// from it, so pictures that only one screen shows cost nothing until it does.
std::map<std::string, Picture> readPictures(const Job& job, const Value& folders, const Value& apart) {
    std::map<std::string, Picture> pictures;
    for (const Value& folder : folders.items()) {
        const bool ownAtlas = std::ranges::find(apart.items(), folder) != apart.items().end();
        const std::string atlas = ownAtlas ? std::filesystem::path(folder.asText()).filename().string() : MAIN_ATLAS;
        for (const Source& svg : Source::readFolder(job.source / folder.asText(), ".svg")) {
            if (!pictures.emplace(svg.name(), Picture{svg, 1, atlas}).second) {
                svg.fail(fmt::format("there is already a picture \"{}\"", svg.name()));
            }
            if (svg.name().ends_with("-icon")) {
                pictures[svg.name() + "-small"] = {svg, 0.5, atlas};
            }
        }
    }
    return pictures;
}

/// One size of a face that a package may hold, as the client's choice of a font sees it.
class PackedFont final : public Object {
public:
    PackedFont(std::string face, int size) : _face(std::move(face)), _size(size) {}

    const std::string& face() const { return _face; }
    int size() const { return _size; }
    bool hasOutline() const { return false; }

private:
    std::string _face;
    int _size;
};

/// Builds one package from its entry in the list.
class PackageBuilder {
public:
    PackageBuilder(Job& job, const std::map<std::string, Picture>& pictures, Value entry, Value fonts)
        : _job(job), _pictures(pictures), _entry(std::move(entry)), _fonts(std::move(fonts)) {}

    std::string build() {
        const std::filesystem::path views = _job.source / "views";
        const std::string device = _entry["device"].asText();
        addDescriptions("style", views / "styles");
        addDescriptions("style", views / "styles" / device);
        addDescriptions("animation", views / "animations");
        for (const Value& folder : _entry["views"].items()) {
            addDescriptions("model", views / folder.asText());
            addDescriptions("model", views / folder.asText() / device);
        }
        // Another package's views whose pictures this one holds too, unused, so that both hold the same atlas: a
        // client that shows the two one after the other then decodes it once.
        for (const Value& folder : _entry["atlasWith"].items()) {
            notePictures(views / folder.asText());
            notePictures(views / folder.asText() / device);
        }
        _files[ui::UIPackage::CONFIG_FILE] = Source::read(views / "metadata" / (device + ".xml")).text;
        _files[ui::UIPackage::PROPERTY_MAP] = host::viewAsText(ui::UIPackage::createPropertyMap(*clientClassTable()));
        addAtlas();
        std::string archive = zipOf(_files);
        checkEveryView(archive);
        return archive;
    }

private:
    bool isForTheGame() const { return _entry["list"] == "core"; }

    void addDescriptions(const std::string& kind, const std::filesystem::path& folder) {
        for (const Source& source : Source::readFolder(folder, ".xml")) {
            source.xml();
            checkTexts(source);
            noteTextFormats(source);
            _files[fmt::format("{}/{}.xml", kind, source.name())] = withPicturesResolved(source);
            if (kind == "model") {
                _models.insert_or_assign(source.name(), source);
            }
        }
    }

    void notePictures(const std::filesystem::path& folder) {
        for (const Source& source : Source::readFolder(folder, ".xml")) {
            withPicturesResolved(source);
        }
    }

    /// A view may parse and still fail to be made, for a class or a property that the client lacks. That is known
    /// only by making it, so each one is made, once for each package's bytes.
    void checkEveryView(const std::string& archive) const {
        Texts texts = _job.preloaderTexts;
        if (isForTheGame()) {
            texts.insert(_job.gameTexts.begin(), _job.gameTexts.end());
        }
        _job.cache.get("views made", {archive, toCsv(texts)}, [&] {
            checkViews(archive, texts, _models);
            return std::string();
        });
    }

    void checkTexts(const Source& source) const {
        static const std::regex key(R"(\$\{([^}]*)\})");
        forEachMatch(source.text, key, [&](const std::smatch& match) {
            if (!_job.preloaderTexts.contains(match[1]) && !(isForTheGame() && _job.gameTexts.contains(match[1]))) {
                source.fail(fmt::format("there is no text \"{}\"", match.str(1)), match.position());
            }
        });
    }

    void noteTextFormats(const Source& source) {
        static const std::regex format(R"(@TextFormat\('([^']*)',\s*(\d+))");
        forEachMatch(source.text, format,
                     [&](const std::smatch& match) { _textFormats.insert({match[1], std::stoi(match[2])}); });
    }

    /// The fonts, as "face size", that the client picks for the text formats that the package's views name, and for
    /// a text without a format. The game's code may ask for any, so its packages hold them all.
    std::set<std::string> wantedFonts() const {
        std::map<std::string, std::vector<Ref<PackedFont>>> faces;
        std::set<std::string> wanted;
        for (const Value& typeface : _fonts.items()) {
            for (const Value& size : typeface["sizes"].items()) {
                faces[typeface["face"].asText()].push_back(make<PackedFont>(typeface["face"].asText(), size.asInt()));
                wanted.insert(fmt::format("{} {}", typeface["face"].asText(), size.asInt()));
            }
        }
        if (isForTheGame()) {
            return wanted;
        }
        wanted.clear();
        std::set<std::pair<std::string, int>> formats = _textFormats;
        const auto format = make<ui::UITextFormat>();
        formats.insert({format->font, format->size});
        for (const auto& [face, size] : formats) {
            format->font = face;
            format->size = size;
            // A face that no package holds is drawn in the client's default face: whichever that is, its font stays.
            for (const auto& [defaultFace, fonts] : faces) {
                if (faces.contains(face) && defaultFace != face) {
                    continue;
                }
                if (const Ref<PackedFont> font = ui::chooseFont(faces, defaultFace, *format, false)) {
                    wanted.insert(fmt::format("{} {}", font->face(), font->size()));
                }
            }
        }
        return wanted;
    }

    /// Notes the pictures that are named, and turns a plain reference to one that stretches into a nine-slice one.
    std::string withPicturesResolved(const Source& source) {
        static const std::regex reference(R"(@(\w*Texture)\('([^']*)'[^)]*\))");
        std::string resolved;
        std::size_t copied = 0;
        forEachMatch(source.text, reference, [&](const std::smatch& match) {
            const auto picture = _pictures.find(match[2]);
            if (picture == _pictures.end()) {
                source.fail(fmt::format("there is no picture \"{}\"", match.str(2)), match.position());
            }
            _usedPictures.insert(picture->first);
            const Source& svg = picture->second.svg;
            const std::vector<double> slice = numbersOf(svg, svg.xml(), "data-slice");
            if (match[1] == "Texture" && slice.size() == 4) {
                resolved += source.text.substr(copied, match.position() - copied);
                resolved += fmt::format("@Scale9Texture('{}',{},{},{},{})", picture->first, slice[3], slice[0],
                                        slice[1], slice[2]);
                copied = match.position() + match.length();
            }
        });
        return resolved + source.text.substr(copied);
    }

    void addAtlas() {
        std::vector<std::string> inputs{toJson(_fonts)};
        std::ranges::copy(wantedFonts(), std::back_inserter(inputs));
        for (const auto& [name, picture] : _pictures) {
            // The game's code picks pictures by name, so its packages hold all but the loading screen's.
            if (isForTheGame() && picture.svg.path.parent_path().filename() != "loading") {
                _usedPictures.insert(name);
            }
            if (_usedPictures.contains(name)) {
                inputs.insert(inputs.end(), {name, picture.atlas, picture.svg.text});
            }
        }
        _files.merge(_job.cache.getFiles("UI atlas", inputs, [this] { return drawAtlas(); }));
    }

    Files drawAtlas() const {
        Files files;
        std::map<std::string, std::map<std::string, host::Image>> atlases;
        atlases[MAIN_ATLAS][WHITE_PIXEL] = host::Image(1, 1, {255, 255, 255, 255});
        for (const std::string& name : _usedPictures) {
            const Picture& picture = _pictures.at(name);
            atlases[picture.atlas][name] = rasterise(picture.svg, picture.scale);
        }
        addFonts(atlases[MAIN_ATLAS], files);
        for (const auto& [name, images] : atlases) {
            const Atlas atlas = Atlas::pack(images);
            files[fmt::format("texture/{}.xml", name)] = atlas.description();
            files[fmt::format("texture/{}.png", name)] = pngOf(atlas.image);
        }
        return files;
    }

    void addFonts(std::map<std::string, host::Image>& images, Files& files) const {
        const std::set<std::string> wanted = wantedFonts();
        for (const Value& typeface : _fonts.items()) {
            const std::string file = fmt::format("{}/{}", DUZEVA_FONT_FOLDER, typeface["file"].asText());
            for (const Value& size : typeface["sizes"].items()) {
                if (!wanted.contains(fmt::format("{} {}", typeface["face"].asText(), size.asInt()))) {
                    continue;
                }
                BitmapFont font = BitmapFont::rasterise(file, typeface["face"].asText(), size.asInt());
                // A dash and a number in the name would mean an outline.
                const std::string name = fmt::format("font {} {}", typeface["face"].asText(), size.asInt());
                images[name] = std::move(font.page);
                files[fmt::format("font/{}.fnt", name)] = std::move(font.description);
            }
        }
    }

    Job& _job;
    const std::map<std::string, Picture>& _pictures;
    Value _entry;
    Value _fonts;
    Files _files;
    std::map<std::string, Source> _models;
    std::set<std::string> _usedPictures;
    /// The faces and sizes of the text formats that the views name.
    std::set<std::pair<std::string, int>> _textFormats;
};

} // namespace

void packUIPackages(Job& job) {
    const Value list = Source::read(job.source / "views/packages.json").json();
    const std::map<std::string, Picture> pictures = readPictures(job, list["pictures"], list["atlasesApart"]);
    for (const auto& [id, entry] : list["packages"].entries()) {
        std::string archive = PackageBuilder(job, pictures, entry, list["fonts"]).build();
        if (entry["list"].isNull()) {
            job.output.package(id, std::move(archive));
        } else {
            job.output.serve(entry["list"] == "init" ? FileList::Init : FileList::Core, id, std::move(archive));
        }
    }
}

} // namespace duzeva::pack
