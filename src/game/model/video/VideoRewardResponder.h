#pragma once

#include "game/model/video/IVideoRewardResponder.h"

namespace duzeva::game {

/// One request to play a rewarded video at one placement. Its creator listens and hands it to the video service;
/// whoever runs the video reports on it.
class VideoRewardResponder final : public IVideoRewardResponder {
public:
    /// Milliseconds between the opening and the end of a debug play.
    static constexpr int DEBUG_COMPLETE_DELAY = 1000;

    explicit VideoRewardResponder(std::string type) : _type(std::move(type)) {}

    const std::string& type() const override { return _type; }
    ResponderSignal& opened() override { return _opened; }
    ResponderSignal& completed() override { return _completed; }
    ResponderSignal& clicked() override { return _clicked; }
    bool success() const override { return _success; }
    void setSuccess(bool value) override { _success = value; }
    const std::string& errorMessage() const override { return _errorMessage; }
    const std::string& errorCode() const override { return _errorCode; }

    void dispatchOpened() override { _opened.dispatch(this); }
    void dispatchCompleted() override { _completed.dispatch(this); }
    void dispatchDebugCompleted() override;
    /// Never reads as rewarded afterwards.
    void dispatchCompletedWithError(const std::string& code, const std::string& message) override;
    void dispatchClicked() override { _clicked.dispatch(this); }
    void dispose() override;

    /// A missing code or message is written "null".
    std::string toString() const override;

private:
    ResponderSignal _opened;
    ResponderSignal _completed;
    ResponderSignal _clicked;
    bool _success = false;
    std::string _errorCode;
    std::string _errorMessage;
    std::string _type;
};

} // namespace duzeva::game
