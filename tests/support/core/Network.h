#pragma once

#include "core/tasks/ITask.h"
#include "host/testing/ScriptedHttp.h"
#include "support/core/FakeCapabilities.h"
#include "support/core/Frames.h"

namespace duzeva::core {

/// All that a connection needs around it, with the test as its server. Answers are delivered at once.
class Network {
public:
    static constexpr const char* ACCEPTED = R"({"ok": true, "data": {"done": true}})";

    Network();
    ~Network();

    /// These two settle the oldest waiting request.
    void answer(std::string_view body = ACCEPTED, int status = 200);
    void fail();
    void answerTo(std::size_t index, std::string_view body);

    std::size_t sentCount() const { return http.exchanges.size(); }
    /// A form field of the newest request, or of the one with this index.
    std::optional<std::string> field(std::string_view name, std::optional<std::size_t> index = {}) const;

    Frames frames;
    host::Installed<host::ScriptedHttp> http;
    Ref<FakeCapabilities> capabilities = make<FakeCapabilities>();
};

/// A task of the train module with any action.
class SampleTask final : public ITask {
public:
    explicit SampleTask(std::string action, Value params = {})
        : _action(std::move(action)), _params(std::move(params)) {}

    std::string module() const override { return "train"; }
    std::string action() const override { return _action; }
    Value params() const override { return _params; }

private:
    std::string _action;
    Value _params;
};

} // namespace duzeva::core
