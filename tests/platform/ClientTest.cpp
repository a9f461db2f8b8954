/*
 * Starts the whole client in front of a development server and lets tests use it by the texts on
 * its screen. `launch` builds the host, the files and the root component, and routes the client's
 * HTTP requests through `serve`, which answers from prepared texts, as a failure, or from the
 * server. Clicks look up a label in the live scene and queue input at its centre, which takes
 * effect only as frames run. The data folder and the server outlast a client, so a second `launch`
 * continues with what the first one stored.
 */
#include "ClientTest.h"

#include "core/time/AppTimer.h"
#include "core/time/TimeUtils.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/context/DuzevaContext.h"
#include "game/core/Config.h"
#include "game/model/station/IStationModel.h"
#include "platform/EndClient.h"
#include "platform/entry/LogicHostAdapter.h"
#include "runtime/Text.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"

#include <fstream>
#include <httplib.h>

namespace duzeva::platform {

namespace {

using Labels = std::vector<Ref<zentile::GUIElement>>;

// Adds a parent before its children, which keeps the list in drawing order. A hidden element hides
// its whole branch, so its children are not looked at.
void collectLabels(zentile::GUIElement* element, Labels& labels) {
    if (!element->visible()) {
        return;
    }
    if (as<zentile::GUIFontSkin>(element->skin())) {
        labels.emplace_back(element);
    }
    for (const auto& child : element->children()) {
        collectLabels(child, labels);
    }
}

/// From back to front.
Labels shownLabels() {
    Labels labels;
    const auto scene = zentile::Zentile2D::getInstance()->root();
    for (int i = 0; i < scene->childCount(); ++i) {
        if (const auto gui = scene->getChildAt(i)->getComponent<zentile::GUI>()) {
            collectLabels(gui->root, labels);
        }
    }
    return labels;
}

// Only for elements from `collectLabels`, which has checked that the skin is a font skin.
std::string textOf(const Ref<zentile::GUIElement>& label) {
    return cast<zentile::GUIFontSkin>(label->skin())->textRenderer()->text();
}

} // namespace

// Relies on the order in which the members are declared: the folder comes before the server that
// stores in it, and the server before the swap that needs its address. The address must be in
// place before a client is launched.
ClientTest::ClientTest()
    : server({.contentFolder = SERVED_CONTENT, .dataFolder = folder / "server"}),
      _builtInGateway(std::exchange(game::Config::GATEWAY_URL, server.gatewayUrl())) {}

// The client ends while the server's address still applies; only then does the built-in one return
// for other tests.
ClientTest::~ClientTest() {
    quit();
    game::Config::GATEWAY_URL = _builtInGateway;
}

void ClientTest::launch() {
    // Ends the old client before anything new is made, as both would use the same files and static
    // state. Of the records, just `logins` starts afresh; `requests` and the prepared answers
    // carry over.
    quit();
    logins.clear();
    host.emplace(windowWidth, windowHeight);
    _files.emplace(host::Directories{folder / "data", folder / "cache", PACKAGED_CONTENT});
    if (drawsOnScreen) {
        _screen.emplace(host->window.width(), host->window.height());
    }
    // Returning no value leaves the request waiting, and `releaseHeld` answers it later.
    host->http.server = [this](const host::HttpRequest& request) -> std::optional<host::HttpResponse> {
        if (std::ranges::any_of(held, [&](const std::string& part) { return text::contains(lineOf(request), part); })) {
            return std::nullopt;
        }
        return serve(request);
    };
    // These clocks are static, so without a reset the new client would go on from the time of the
    // last one.
    core::TimeUtils::reset();
    core::AppTimer::reset();

    // The adapter finds its root component by name, so the class has to be registered first.
    LogicHostAdapter::registerType(classOf<HostDuzeva>());
    const auto adapter = make<LogicHostAdapter>("HostDuzeva");
    root = cast<HostDuzeva>(adapter->rootComponent());
    host->loop.add(adapter);
    host->run(1500);
}

// May be called with no client running. The client ends first, while its screen, files and host
// still exist, and these then go in the reverse of the order in which `launch` made them.
void ClientTest::quit() {
    if (!host) {
        return;
    }
    endClient(root);
    _screen.reset();
    _files.reset();
    host.reset();
}

// A request for "/a" on the server with a field b of 1 gives "/a b=1". For another host the line
// starts with the whole address.
std::string ClientTest::lineOf(const host::HttpRequest& request) const {
    const bool isForServer = request.url.starts_with(server.origin());
    std::string line = isForServer ? request.url.substr(server.origin().size()) : request.url;
    for (const auto& [name, value] : request.formFields()) {
        line += " " + name + "=" + value;
    }
    return line;
}

void ClientTest::releaseHeld() {
    // Cleared first, so that requests the client makes from now on are not held. The loop reads
    // the size anew each round, and so also covers exchanges that are added while it answers.
    held.clear();
    auto& exchanges = host->http.exchanges;
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        if (exchanges[i].waiting) {
            host->http.respondTo(i, serve(exchanges[i].request));
        }
    }
}

host::HttpResponse ClientTest::serve(const host::HttpRequest& request) {
    const bool isForServer = request.url.starts_with(server.origin());
    const std::string path = isForServer ? request.url.substr(server.origin().size()) : request.url;
    for (const auto& [name, value] : request.formFields()) {
        if (name == "login_type") {
            logins.push_back(value);
        }
    }
    // A prepared answer is used once, in the order given, and comes before the checks for an
    // unreachable server. Such a request is left out of `requests`, though its login type has been
    // noted.
    if (auto& prepared = answers[path]; !prepared.empty()) {
        const std::string answer = prepared.front();
        prepared.pop_front();
        return host::ScriptedHttp::response(answer);
    }
    // Noted before the checks below, so requests that then fail to connect are listed as well.
    requests.push_back(lineOf(request));
    const bool isHeld =
        std::ranges::any_of(unreachable, [&](const std::string& part) { return text::contains(path, part); });
    if (isServerDown || !isForServer || isHeld) {
        return {.error = "Cannot connect to the server"};
    }
    httplib::Client client(server.origin());
    const httplib::Headers headers(request.headers.begin(), request.headers.end());
    const auto result = request.method == host::HttpMethod::Get ? client.Get(path, headers)
                                                                : client.Post(path, headers, request.body, "");
    // A rewrite changes the body alone; the status stays the server's.
    const auto rewrite = rewrites.find(path);
    return host::ScriptedHttp::response(rewrite == rewrites.end() ? result->body : rewrite->second(result->body),
                                        result->status);
}

void ClientTest::playAsGuest() {
    launch();
    click("Play");
    click("Yes, I agree");
    // A login that was refused leaves no running game, and waiting for a station would then end in
    // an exception.
    if (isPlaying()) {
        waitForStation();
    }
}

void ClientTest::waitForStation() {
    constexpr int STEP_MS = 100;
    constexpr int LIMIT_MS = 60'000;
    for (int waited = 0; !isInStation(); waited += STEP_MS) {
        // The minute is counted on the driven clock, as 600 steps of 100 ms. An alert ends the
        // wait early, since nobody is there to answer it.
        if (waited >= LIMIT_MS || host->overlay.alert().isVisible()) {
            throw Exception("The game did not reach the station. The screen shows:\n" + screen() +
                            host->overlay.alert().message());
        }
        host->run(STEP_MS);
    }
}

std::string ClientTest::screen() const {
    std::string texts;
    for (const auto& label : shownLabels()) {
        texts += textOf(label) + "\n";
    }
    return texts;
}

void ClientTest::click(const std::string& label) {
    press(label);
    // Plays the queued input to its end, then gives the game half a second to react.
    while (host->input.hasStepsLeft()) {
        host->step();
    }
    settle();
}

void ClientTest::press(const std::string& label) {
    const Labels labels = shownLabels();
    // Searches from the front, so when a text is shown twice, the click goes to the one drawn on
    // top.
    const auto found = std::ranges::find(labels.rbegin(), labels.rend(), label, textOf);
    if (found == labels.rend()) {
        throw Exception(fmt::format("There is no \"{}\" among:\n{}", label, screen()));
    }
    // The tablet's views are designed for 1280x720, and drawn as large as the window holds them.
    const double scale = std::min(static_cast<double>(windowWidth) / 1280, static_cast<double>(windowHeight) / 720);
    // The smaller ratio wins: a window of 1920x720 gives 1, and one of 2560x1440 gives 2. An
    // element from 600 to 680 is then clicked at x = 1280 in the larger window.
    const auto& element = **found;
    const auto x = static_cast<float>((element.z2d_worldLeft + element.z2d_worldRight) / 2 * scale);
    const auto y = static_cast<float>((element.z2d_worldTop + element.z2d_worldBottom) / 2 * scale);
    // Turns y around, as the input counts from the opposite edge: 100 in a window 720 high becomes
    // 620.
    host->input.click({x, static_cast<float>(host->window.height()) - y});
}

std::vector<Ref<host::TextField>> ClientTest::shownFields() const {
    auto fields = host->overlay.textFields();
    std::erase_if(fields, [](const auto& field) { return !field->isVisible(); });
    return fields;
}

void ClientTest::fill(const std::vector<std::string>& texts) {
    const auto fields = shownFields();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // More texts than shown fields throw here, and with fewer the remaining fields keep their
        // texts.
        fields.at(i)->setText(texts[i]);
    }
    settle();
}

// Needs `drawsOnScreen` set before `launch`, and replaces an earlier picture of the same name.
std::filesystem::path ClientTest::screenshot(const std::string& name) const {
    const std::filesystem::path shots = std::filesystem::path(SERVED_CONTENT).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    const std::filesystem::path file = shots / (name + ".png");
    const auto png = host::graphics().readScreen().encodePng();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    return file;
}

bool ClientTest::isPlaying() const {
    return root->application() && root->application()->context();
}

bool ClientTest::isInStation() const {
    if (!isPlaying()) {
        return false;
    }
    const auto stations = root->application()->context()->applicationContext()->getService<game::IStationModel>();
    return !stations->currentStationUid().empty();
}

// The doubled braces are how fmt writes single ones: code 5 gives an "error" object with "code":
// 5.
std::string ClientTest::refusal(int code) {
    return fmt::format(R"({{"ok": false, "error": {{"code": {}, "message": "No entry."}}}})", code);
}

} // namespace duzeva::platform
