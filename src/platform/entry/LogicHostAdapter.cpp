/*
 * Classes are registered before an adapter is made; once constructed, the adapter looks up its
 * class by name, creates the object, and keeps it as the root that receives the back key, pauses,
 * attribution results and uncaught errors. A step that fails throws, so the attribution receiver
 * and the error handler are set only when a root exists.
 */
#include "platform/entry/LogicHostAdapter.h"

#include "host/Console.h"
#include "host/FrameLoop.h"
#include "host/Input.h"
#include "platform/entry/RuntimeData.h"
#include "runtime/Callback.h"
#include "runtime/Exception.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <array>

namespace duzeva::platform {

namespace {

// Holds addresses, not copies, so a registered Class must outlive its use here. The order of
// registration decides which class wins when two share a name.
std::vector<const Class*> registeredTypes;

void logRuntimeData() {
    const auto data = RuntimeData::GetRuntimeDataObject<MaroviaRuntimeData>();
    if (!data) {
        host::console().write(host::Severity::Error, "MaroviaRuntimeData is not available!");
        return;
    }
    // The enum's value is the index, so this order must follow MaroviaTestEnum: OPTION_A is 0 and
    // picks the first name. An enumerator without a name here makes at() throw.
    constexpr std::array OPTION_NAMES{"OPTION_A", "OPTION_B", "OPTION_C"};
    const std::vector<std::string> lines{data->StringTest, data->BoolTest ? "true" : "false",
                                         numberToText(data->DoubleTest), std::to_string(data->IntTest),
                                         OPTION_NAMES.at(static_cast<std::size_t>(data->EnumTest))};
    for (const std::string& line : lines) {
        host::console().write(host::Severity::Info, line);
    }
}

} // namespace

void LogicHostAdapter::registerType(const Class& type) {
    if (std::ranges::find(registeredTypes, &type) == registeredTypes.end()) {
        registeredTypes.push_back(&type);
    }
}

const Class* LogicHostAdapter::FindType(const std::string& name) {
    const auto found = std::ranges::find_if(
        registeredTypes, [&](const Class* type) { return type->path() == name || type->name() == name; });
    return found == registeredTypes.end() ? nullptr : *found;
}

LogicHostAdapter::LogicHostAdapter(std::string logicComponentTypeName)
    : _logicComponentTypeName(std::move(logicComponentTypeName)) {}

void LogicHostAdapter::onConstructed() {
    logRuntimeData();

    const std::string& name = _logicComponentTypeName;
    if (text::trim(name).empty()) {
        throw Exception("LogicHostGate.LogicRootComponentName not defined!");
    }
    const Class* type = FindType(name);
    if (!type) {
        throw Exception("LogicHostGate " + name + " assembly not found!");
    }
    const Ref<Object> created = type->create();
    // Being a component is optional: an object that is none can still become the root, but the
    // loop does not get it.
    if (const auto component = as<host::Component>(created)) {
        host::loop().add(component);
    }
    _rootComponent = as<ILogicRootComponent>(created);
    if (!_rootComponent) {
        throw Exception("LogicHostGate " + name + " have to implement ILogicRootComponent!");
    }
    AppsFlyerTrackerCallbacks::receiver = this;
    setEnabled(true);
}

void LogicHostAdapter::setEnabled(bool enabled) {
    // Stays empty when disabling, and setting the empty handler takes the place of the one
    // installed before.
    host::FrameLoop::ErrorHandler handler;
    if (enabled) {
        handler = Callback<std::string, std::string>(bound(this, &LogicHostAdapter::HandleLog));
    }
    host::loop().setUncaughtErrorHandler(std::move(handler));
}

void LogicHostAdapter::update() {
    if (host::input().snapshot().backKeyDown()) {
        _rootComponent->OnEscapeKeyDown();
    }
}

void LogicHostAdapter::HandleLog(const std::string& message, const std::string& stackTrace) {
    _rootComponent->OnUncaughtException(message, stackTrace);
}

} // namespace duzeva::platform
