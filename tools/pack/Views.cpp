#include "pack/Views.h"

#include "game/view/gui/DuzevaDescriptorFactory.h"
#include "host/testing/TestHost.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/pkg/UIPackage.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/project/GProject.h"

#include <fmt/format.h>

#include <cctype>
#include <regex>

namespace duzeva::pack {

namespace {

class TextsOf final : public ui::UIDataProvider {
public:
    explicit TextsOf(const Texts& texts) : _texts(texts) {}

    /// The build has checked every key that a view names already.
    std::string getValue(const std::string& key, const std::vector<Value>&) override {
        const auto text = _texts.find(key);
        return text == _texts.end() ? key : text->second;
    }

private:
    const Texts& _texts;
};

/// The engine with a stage and a GUI, on a host that touches nothing of the machine, for as long as it lives.
class Stage {
public:
    Stage() : _project(make<zentile::GProject>()) {
        _host.loop.add(_project);
        _host.step();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage() { zentile::Zentile2D::getInstance()->dispose(); }

    Ref<ui::ZentileFramework> framework() const {
        const auto framework =
            make<ui::ZentileFramework>(zentile::GNode::createWithComponent<zentile::GCameraController>());
        const auto gui = zentile::GNode::createWithComponent<zentile::GUI>();
        zentile::Zentile2D::getInstance()->root()->addChild(gui->node());
        framework->setRoot(gui);
        framework->defaultBitmapFont = "Arial";
        framework->descriptorFactory = make<game::DuzevaDescriptorFactory>();
        return framework;
    }

    void step() { _host.step(); }

private:
    host::TestHost _host{800, 600};
    Ref<zentile::GProject> _project;
};

/// The place in a view's source that a fault names: the attribute of a property that the class lacks, the first
/// element that stands right after its parent's tag when the reader refuses one there, or else the element or the value
/// that ends the message. The start of the file when it names neither.
std::size_t placeOf(const Source& source, const std::string& message) {
    static const std::regex property(R"(; property ([^;]+);)");
    static const std::regex named(R"(: ([^:]+?)!?$)");
    static const std::regex firstChildElement(R"(<[A-Za-z_](?:[^<>]*[^/<>])?>(<[A-Za-z_]))");
    const auto attribute = [&](const std::string& name) {
        for (std::size_t at = source.text.find(name + "="); at != std::string::npos;
             at = source.text.find(name + "=", at + 1)) {
            if (at > 0 && std::isspace(static_cast<unsigned char>(source.text[at - 1]))) {
                return at;
            }
        }
        return std::string::npos;
    };
    std::smatch match;
    std::size_t at = std::string::npos;
    if (std::regex_search(message, match, property)) {
        at = attribute(match.str(1));
    } else if (message.find("unexpected Element") != std::string::npos) {
        if (std::regex_search(source.text, match, firstChildElement)) {
            at = static_cast<std::size_t>(match.position(1));
        }
    } else if (std::regex_search(message, match, named)) {
        at = source.text.find("<" + match.str(1));
        at = at == std::string::npos ? source.text.find(match.str(1)) : at;
    }
    return at == std::string::npos ? 0 : at;
}

} // namespace

void checkViews(const std::string& archive, const Texts& texts, const std::map<std::string, Source>& models) {
    Stage stage;
    std::optional<std::string> loadError;
    const auto factory = make<ui::UIFactory>();
    factory->initHandlers(nullptr, unowned([&](const ui::UIError& error) { loadError = error.message(); }));
    factory->initialize(host::Bytes(archive.begin(), archive.end()), make<TextsOf>(texts), stage.framework());
    if (loadError) {
        throw ContentError(fmt::format("the package cannot be loaded: {}", *loadError));
    }

    for (const auto& [name, source] : models) {
        std::string state;
        try {
            const Ref shown = factory->generateView(name);
            factory->framework()->addChildAt(shown->root(), 0);
            for (const std::string& each : shown->states()) {
                state = each;
                shown->setCurrentState(each);
                stage.step();
            }
            shown->dispose();
        } catch (const std::exception& failure) {
            factory->destroy();
            source.fail(state.empty()
                            ? fmt::format("the view cannot be made: {}", failure.what())
                            : fmt::format("the view cannot be shown in state \"{}\": {}", state, failure.what()),
                        placeOf(source, failure.what()));
        }
    }
    factory->destroy();
}

} // namespace duzeva::pack
