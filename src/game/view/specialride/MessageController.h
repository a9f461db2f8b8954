#pragma once

#include "runtime/Object.h"

#include <deque>
#include <string>

namespace duzeva::ui {
class IHaveText;
class IView;
} // namespace duzeva::ui

namespace duzeva::game::specialride {

/// One timed message over the ride's train.
class Message final : public Object {
public:
    static constexpr const char* NONE = "none";
    static constexpr const char* INFO = "info";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* FAIL = "fail";

    Message(double duration, std::string text, std::string messageType)
        : _duration(duration), _text(std::move(text)), _messageType(std::move(messageType)) {}

    double duration() const { return _duration; }
    const std::string& text() const { return _text; }
    const std::string& messageType() const { return _messageType; }

private:
    double _duration;
    std::string _text;
    std::string _messageType;
};

/// Shows the ride's messages one after another, each for its own time: a countdown before every station and the
/// verdict after every braking game. The ride screen moves the queue on every frame.
class MessageController final : public Object {
public:
    explicit MessageController(ui::IView* view);

    /// 5 s of nothing, "Get ready to brake!" for 3 s, then 3, 2, 1: as long as the travel between two stations.
    void beforeMiniGameSequence();
    /// The verdict on a stop, in per cent, for 2 s.
    void afterMiniGameSequence(int success);
    void clear();
    void updateMessages(double dt);
    void addMessageToQueue(double duration, const std::string& text, const std::string& messageType);
    void showMessage(const Message& message);
    void hideMessage();

    std::size_t queuedCount() const { return _messageQueue.size(); }

private:
    Ref<ui::IHaveText> lblText;
    Ref<ui::IHaveText> lblTextRed;
    Ref<ui::IHaveText> lblTextGreen;
    std::deque<Ref<Message>> _messageQueue;
    double _messageDuration = 0;
};

} // namespace duzeva::game::specialride
