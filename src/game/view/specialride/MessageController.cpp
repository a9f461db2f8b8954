/*
 * Plays timed messages from a queue, each in one of three labels picked by its type. The two
 * sequence methods only append; a message appears when updateMessages(), fed with elapsed
 * milliseconds, finds the previous one's time used up. An entry of type NONE shows no label, and
 * so serves as a pause or as the end of a sequence.
 */
#include "game/view/specialride/MessageController.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"

namespace duzeva::game::specialride {

namespace {

constexpr double COUNTDOWN_PAUSE_MS = 5000;
constexpr double GET_READY_MS = 3000;
constexpr double COUNT_MS = 1000;
constexpr double VERDICT_MS = 2000;
constexpr const char* GET_READY = "TR003";
constexpr const char* MISSED = "TR001";
constexpr const char* PERFECT = "TR007";
constexpr const char* FAR = "TR009";
constexpr const char* GOOD = "TR023";
constexpr int FAR_UP_TO = 25;
constexpr int PERFECT_SUCCESS = 100;

std::string text(const char* key) {
    return StaticContext::getLocalization()->getString(key);
}

} // namespace

MessageController::MessageController(ui::IView* view)
    : lblText(view->component<ui::IHaveText>("lblText")),
      lblTextRed(view->component<ui::IHaveText>("lblTextRed")),
      lblTextGreen(view->component<ui::IHaveText>("lblTextGreen")) {}

void MessageController::beforeMiniGameSequence() {
    addMessageToQueue(COUNTDOWN_PAUSE_MS, "", Message::NONE);
    addMessageToQueue(GET_READY_MS, text(GET_READY), Message::INFO);
    addMessageToQueue(COUNT_MS, "3", Message::INFO);
    addMessageToQueue(COUNT_MS, "2", Message::INFO);
    addMessageToQueue(COUNT_MS, "1", Message::INFO);
    // No label hides itself when its time runs out, so this entry takes the "1" away. The sequence
    // lasts 5000 + 3000 + 3 * 1000 = 11000 ms.
    addMessageToQueue(0, "", Message::NONE);
}

void MessageController::afterMiniGameSequence(int success) {
    if (success == 0) {
        addMessageToQueue(VERDICT_MS, text(MISSED), Message::FAIL);
    } else if (success == PERFECT_SUCCESS) {
        addMessageToQueue(VERDICT_MS, text(PERFECT), Message::SUCCESS);
    } else {
        // 1 to 25 gives FAR and 26 to 99 gives GOOD, both in the green label.
        addMessageToQueue(VERDICT_MS, text(success <= FAR_UP_TO ? FAR : GOOD), Message::SUCCESS);
    }
    addMessageToQueue(0, "", Message::NONE);
}

void MessageController::addMessageToQueue(double duration, const std::string& message, const std::string& type) {
    _messageQueue.push_back(make<Message>(duration, message, type));
}

void MessageController::updateMessages(double dt) {
    if (_messageDuration > 0) {
        _messageDuration -= dt;
        return;
    }
    if (_messageQueue.empty()) {
        // An idle queue forgets the overrun, or it would cut short a message added much later.
        _messageDuration = 0;
        return;
    }
    // The local reference keeps the message alive after pop_front(). If the last one ran down to
    // -8, a 1000 ms message gets 992.
    const Ref<Message> next = _messageQueue.front();
    _messageQueue.pop_front();
    showMessage(*next);
    // What the last message ran over is taken from this one, so a sequence keeps its length.
    _messageDuration += next->duration();
}

void MessageController::showMessage(const Message& message) {
    hideMessage();
    Ref<ui::IHaveText> label;
    if (message.messageType() == Message::INFO) {
        label = lblText;
    } else if (message.messageType() == Message::SUCCESS) {
        label = lblTextGreen;
    } else if (message.messageType() == Message::FAIL) {
        label = lblTextRed;
    }
    if (label) {
        label->setText(message.text());
        label->setVisible(true);
    }
}

void MessageController::hideMessage() {
    for (const auto& label : {lblText, lblTextRed, lblTextGreen}) {
        if (label) {
            label->setVisible(false);
        }
    }
}

// Emptying the queue does not take down a message already showing, hence the hideMessage() at the
// end.
void MessageController::clear() {
    _messageQueue.clear();
    _messageDuration = 0;
    updateMessages(0);
    hideMessage();
}

} // namespace duzeva::game::specialride
