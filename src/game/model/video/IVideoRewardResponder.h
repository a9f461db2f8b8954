#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// One request to play a rewarded video, and its outcome.
class IVideoRewardResponder : public virtual Object {
public:
    using ResponderSignal = core::Signal1<IVideoRewardResponder*>;

    /// The placement.
    virtual const std::string& type() const = 0;

    virtual ResponderSignal& opened() = 0;
    /// Fires once when the video ends, whatever the outcome.
    virtual ResponderSignal& completed() = 0;
    virtual ResponderSignal& clicked() = 0;

    /// Whether the reward was earned.
    virtual bool success() const = 0;
    virtual void setSuccess(bool value) = 0;

    /// Empty unless the video failed.
    virtual const std::string& errorMessage() const = 0;
    virtual const std::string& errorCode() const = 0;

    virtual void dispatchOpened() = 0;
    virtual void dispatchCompleted() = 0;
    /// Opens at once and completes a second later, as a short video would.
    virtual void dispatchDebugCompleted() = 0;
    virtual void dispatchCompletedWithError(const std::string& code, const std::string& message) = 0;
    virtual void dispatchClicked() = 0;

    /// Drops every listener.
    virtual void dispose() = 0;
};

} // namespace duzeva::game
