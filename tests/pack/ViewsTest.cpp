#include "pack/Job.h"

#include "game/view/gui/DuzevaDescriptorFactory.h"
#include "pack/Source.h"
#include "runtime/Number.h"
#include "runtime/Xml.h"
#include "support/ui/BackendTest.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/Position.h"
#include "ui/pkg/UIPackage.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/pkg/UIPackageFiles.h"
#include "ui/util/FontChoice.h"
#include "ui/view/ViewFactory.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;

class SampleTexts final : public ui::UIDataProvider {
public:
    SampleTexts() { _texts.merge(readTexts(fs::path(SOURCE_CONTENT) / "texts/game")); }

    std::string getValue(const std::string& key, const std::vector<Value>&) override { return _texts.at(key); }

private:
    Texts _texts = readTexts(fs::path(SOURCE_CONTENT) / "texts/preloader");
};

/// Every UI package that the build has made, by its id.
Files builtPackages() {
    const Value wanted = Source::read(fs::path(SOURCE_CONTENT) / "views/packages.json").json()["packages"];
    Files packages;
    for (const auto& [id, entry] : wanted.entries()) {
        fs::path file = fs::path(PACKAGED_CONTENT) / id;
        if (!entry["list"].isNull()) {
            const Value list =
                Source::read(fs::path(SERVED_CONTENT) / "filelists" / (entry["list"].asText() + ".json")).json();
            const auto& files = list["files"].items();
            const auto listed = std::ranges::find(files, Value(id), [](const Value& item) { return item["name"]; });
            file = fs::path(SERVED_CONTENT) / "static" / (*listed)["url"].asText();
        }
        packages[id] = Source::read(file).text;
    }
    return packages;
}

class SampleViews : public ui::BackendTest {
protected:
    /// Loads a built package as the game does, on the client's own class table, which knows the game's controls as
    /// well as the backend's.
    Ref<ui::UIFactory> loadPackage(const std::string& archive) {
        const auto loaded = make<ui::UIFactory>();
        loaded->initHandlers(nullptr, unowned([](const ui::UIError& error) { ADD_FAILURE() << error.toString(); }));
        const auto framework = addFramework();
        framework->descriptorFactory = make<game::DuzevaDescriptorFactory>();
        loaded->initialize(host::Bytes(archive.begin(), archive.end()), make<SampleTexts>(), framework);
        return loaded;
    }
};

/// Views that are only frames for what the game puts in them, and so draw nothing of their own: a contract's
/// objective lists hold its objective rows and their instruction texts, which come with the contract. They are shown
/// with a text in each of their labels instead, which must then draw.
const std::set<std::string>& filledByTheGame() {
    static const std::set<std::string> views = {"contractsObjectiveList", "contractsRowObjectives"};
    return views;
}

/// The states in which a view shows nothing, by design: the station switcher of a player with one station.
bool emptyByDesign(const std::string& model, const std::string& state) {
    return model == "stationSwitcher" && state == "default";
}

TEST_F(SampleViews, EveryViewOfEveryPackageCanBeShownInEachOfItsStates) {
    const Value wanted = Source::read(fs::path(SOURCE_CONTENT) / "views/packages.json").json()["packages"];
    for (const auto& [id, archive] : builtPackages()) {
        SCOPED_TRACE(id);
        const auto loaded = loadPackage(archive);

        // The game reads its layout and scales from the package, as it does once it has loaded it.
        ui::ViewFactory::setGuiConfiguration(loaded->config().get());
        EXPECT_EQ(ui::ViewFactory::isMobile(), wanted[id]["device"].asText() == "phone");
        EXPECT_TRUE(ui::ViewFactory::singleControllerInContext());
        EXPECT_FALSE(ui::ViewFactory::stretchUIHeight());
        EXPECT_EQ(ui::ViewFactory::gameObjectScale(), 1);
        EXPECT_GT(loaded->config()->minWidth, 1) << "The package says how wide it is laid out";
        EXPECT_GE(loaded->config()->width, loaded->config()->minWidth);
        EXPECT_GE(loaded->config()->height, loaded->config()->minHeight);
        ui::ViewFactory::resetGuiConfiguration();

        for (const std::string& model : loaded->uiPackage()->models()) {
            SCOPED_TRACE(model);
            const Ref shown = loaded->generateView(model);
            loaded->framework()->addChildAt(shown->root(), 0);
            if (filledByTheGame().contains(model)) {
                for (const auto& [id, control] : shown->componentsMap()) {
                    if (const auto label = as<ui::IHaveText>(control); label && label->text().empty()) {
                        label->setText("Sample");
                    }
                }
            }
            for (const std::string& state : shown->states()) {
                shown->setCurrentState(state);
                if (emptyByDesign(model, state)) {
                    EXPECT_THAT(drawFrame(), testing::IsEmpty()) << state;
                } else {
                    EXPECT_THAT(drawFrame(), testing::Not(testing::IsEmpty())) << state;
                }
            }
            shown->dispose();
        }
        loaded->destroy();
    }
}

/// A list that scrolls smoothly draws the rows of its next page after those of the page shown, a page further on. Its
/// page must then reach one row step past the start of its last row, or the next page's first row comes too close
/// while scrolling, and peeks in below the last row where the list is taller than its rows.
TEST_F(SampleViews, ASmoothListBeginsItsNextPageOneRowStepAfterItsLastRow) {
    for (const auto& [id, archive] : builtPackages()) {
        SCOPED_TRACE(id);
        const auto loaded = loadPackage(archive);
        for (const std::string& model : loaded->uiPackage()->models()) {
            const Ref shown = loaded->generateView(model);
            for (const auto& [controlId, control] : shown->componentsMap()) {
                const auto list = as<ui::ListControl>(control);
                if (!list || !list->doubleRenderers() || !list->rendererPositions()) {
                    continue;
                }
                std::set<double> offsets;
                for (const auto& position : *list->rendererPositions()) {
                    offsets.insert(list->isHorizontal() ? position->x : position->y);
                }
                if (offsets.size() < 2) {
                    continue;
                }
                const double step = *std::next(offsets.begin()) - *offsets.begin();
                const int page = list->isHorizontal() ? list->pageWidth() : list->pageHeight();
                EXPECT_EQ(page, *offsets.rbegin() - *offsets.begin() + step) << model << " " << controlId;
            }
            shown->dispose();
        }
        loaded->destroy();
    }
}

TEST(BuiltPackages, TheGamesPackagesKeepTheSpecialRidesPicturesInAnAtlasOfTheirOwnThatTheStationDoesNotDecode) {
    const std::regex ridePicture(R"(name="ride-)");
    for (const auto& [id, archive] : builtPackages()) {
        SCOPED_TRACE(id);
        ui::UIPackageFiles files(host::Bytes(archive.begin(), archive.end()));
        const auto textOf = [&files](const std::string& path) {
            const Ref file = files.getFileByName(path);
            return file ? std::string(host::viewAsText(file->bytes)) : std::string();
        };
        EXPECT_FALSE(std::regex_search(textOf("texture/atlas.xml"), ridePicture));
        const std::string ride = textOf("texture/ride.xml");
        const bool forTheGame = id.starts_with("ui-");
        EXPECT_EQ(std::regex_search(ride, ridePicture), forTheGame);
        EXPECT_EQ(!textOf("texture/ride.png").empty(), forTheGame);
    }
}

/// A font as the client's choice of one sees it.
class ChoosableFont final : public Object {
public:
    explicit ChoosableFont(std::string name, int size) : name(std::move(name)), _size(size) {}
    int size() const { return _size; }
    bool hasOutline() const { return false; }
    const std::string name;

private:
    int _size;
};

using Faces = std::map<std::string, std::vector<Ref<ChoosableFont>>>;

/// The name of the font that the client draws the format in, from those fonts.
std::string chosenFont(const Faces& faces, const std::pair<std::string, int>& faceAndSize) {
    const auto format = make<ui::UITextFormat>();
    format->font = faceAndSize.first;
    format->size = faceAndSize.second;
    // The game's default face, for a format whose face no package holds.
    const Ref font = ui::chooseFont(faces, "Arial", *format, false);
    return font ? font->name : "none";
}

TEST(BuiltPackages, EachTextIsDrawnInTheFontThatItWouldBeWithEveryFontAndTheLoadingScreenHoldsNoLargerOnes) {
    const Value configured = Source::read(fs::path(SOURCE_CONTENT) / "views/packages.json").json()["fonts"];
    Faces every;
    for (const Value& typeface : configured.items()) {
        for (const Value& size : typeface["sizes"].items()) {
            const std::string name = fmt::format("font {} {}", typeface["face"].asText(), size.asInt());
            every[typeface["face"].asText()].push_back(make<ChoosableFont>(name, size.asInt()));
        }
    }
    const std::regex textFormat(R"(@TextFormat\('([^']*)',\s*(\d+))");
    std::map<std::string, std::size_t> fontCounts;
    for (const auto& [id, archive] : builtPackages()) {
        SCOPED_TRACE(id);
        ui::UIPackageFiles files(host::Bytes(archive.begin(), archive.end()));
        Faces held;
        for (const auto& [face, fonts] : every) {
            for (const Ref<ChoosableFont>& font : fonts) {
                if (files.getFileByName("font/" + font->name + ".fnt")) {
                    held[face].push_back(font);
                }
            }
        }
        const auto unformatted = make<ui::UITextFormat>();
        std::set<std::pair<std::string, int>> formats{{unformatted->font, unformatted->size}};
        for (const std::string& name : files.names()) {
            if (!name.ends_with(".xml")) {
                continue;
            }
            const std::string text(host::viewAsText(files.getFileByName(name)->bytes));
            for (auto each = std::sregex_iterator(text.begin(), text.end(), textFormat); each != std::sregex_iterator();
                 ++each) {
                formats.insert({(*each)[1], std::stoi((*each)[2])});
            }
        }
        for (const auto& format : formats) {
            EXPECT_EQ(chosenFont(held, format), chosenFont(every, format)) << format.first << " " << format.second;
        }
        std::size_t count = 0;
        for (const auto& [face, fonts] : held) {
            count += fonts.size();
        }
        fontCounts[id] = count;
    }
    EXPECT_LT(fontCounts.at("gui/tablet-loading-ui.zip"), fontCounts.at("ui-tablet"));
    EXPECT_LT(fontCounts.at("root-ui"), fontCounts.at("ui-tablet"));
}

/// The desktop draws a text field of its own, frame and all, over each text input of a view: from 14 units above the
/// control, at its width and height. A frame that the view draws under the field must be the field's own rectangle,
/// or both frames show, one inside the other.
TEST(SourceViews, AFrameUnderATextFieldIsTheFieldsOwnRectangle) {
    constexpr double FIELD_ABOVE_CONTROL = 14;
    constexpr double FIELD_STYLE_HEIGHT = 48;
    struct Box {
        double x, y, width, height;
        std::string name;
    };
    const auto number = [](const Xml& element, const char* attribute, double otherwise) {
        const auto text = element.get(attribute);
        return text ? parseDouble(*text).value_or(otherwise) : otherwise;
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_CONTENT) / "views")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        std::vector<Box> fields;
        std::vector<Box> frames;
        const std::function<void(const Xml&, double, double)> walk = [&](const Xml& element, double left, double top) {
            const double x = left + number(element, "x", 0);
            const double y = top + number(element, "y", 0);
            const std::string name = element.get("id").value_or(element.nodeName());
            if (element.nodeName() == "TextInput") {
                fields.push_back({x, y - FIELD_ABOVE_CONTROL, number(element, "width", 0),
                                  number(element, "height", FIELD_STYLE_HEIGHT), name});
            } else if (element.nodeName() == "Image" &&
                       element.get("skin").value_or("").find("'input-") != std::string::npos) {
                frames.push_back({x, y, number(element, "width", 0), number(element, "height", 0), name});
            }
            for (const Xml& child : element.elements()) {
                walk(child, x, y);
            }
        };
        for (const Xml& root : Xml::parse(Source::read(entry.path()).text).elements()) {
            walk(root, 0, 0);
        }
        for (const Box& field : fields) {
            for (const Box& frame : frames) {
                const bool overlap = frame.x < field.x + field.width && field.x < frame.x + frame.width &&
                                     frame.y < field.y + field.height && field.y < frame.y + frame.height;
                const bool same = frame.x == field.x && frame.y == field.y && frame.width == field.width &&
                                  frame.height == field.height;
                EXPECT_TRUE(!overlap || same)
                    << entry.path().filename() << ": " << field.name << " at " << field.x << "," << field.y << " "
                    << field.width << "x" << field.height << " over a frame at " << frame.x << "," << frame.y << " "
                    << frame.width << "x" << frame.height;
            }
        }
    }
}

/// Each size of a face that the packages pack is drawn by some view: a text format takes the smallest packed size of
/// its face that is at least its own, or the largest. A size that no view takes is only a larger download.
TEST(SourceViews, EveryPackedFontSizeIsTheOneThatSomeTextFormatTakes) {
    const Value fonts = Source::read(fs::path(SOURCE_CONTENT) / "views/packages.json").json()["fonts"];
    std::map<std::string, std::set<int>> packed;
    for (const Value& font : fonts.items()) {
        for (const Value& size : font["sizes"].items()) {
            packed[font["face"].asText()].insert(size.asInt());
        }
    }
    std::map<std::string, std::set<int>> taken;
    const std::regex format(R"(@TextFormat\('([^']+)',(\d+))");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_CONTENT) / "views")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        const std::string text = Source::read(entry.path()).text;
        for (std::sregex_iterator match(text.begin(), text.end(), format), end; match != end; ++match) {
            const auto sizes = packed.find((*match)[1].str());
            if (sizes == packed.end()) {
                continue;
            }
            const int wanted = std::stoi((*match)[2].str());
            const auto larger = sizes->second.lower_bound(wanted);
            taken[sizes->first].insert(larger != sizes->second.end() ? *larger : *sizes->second.rbegin());
        }
    }
    EXPECT_EQ(taken, packed);
}

} // namespace
} // namespace duzeva::pack
