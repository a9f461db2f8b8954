#pragma once

#include "runtime/Object.h"

namespace duzeva::core {
class ErrorMessage;
}

namespace duzeva::game {

/// How bad a reported error is. Both stop the game; after a fatal one no further report is heard.
struct ErrorType {
    static constexpr const char* FATAL = "ErrorType.FATAL";
    static constexpr const char* WARNING = "ErrorType.WARNING";
};

/// Where the game reports the errors that it cannot go on from, and the progress of its start-up.
class ICoreModel : public virtual Object {
public:
    virtual void reportError(std::string_view errorType, const Value& error) = 0;
    /// For a refusal by the server. `error` is null when it gave no reason.
    virtual void reportServerError(std::string_view errorType, core::ErrorMessage* error) = 0;

    // Each raises its `CoreModelEvent`, unless a fatal error has been reported.
    virtual void onCoreInitialized() = 0;
    virtual void updateLoadingProgress() = 0;
    virtual void hideCoreStatus() = 0;
};

/// The second key under which the core model is shared.
class IGameCoreModel : public virtual Object {};

} // namespace duzeva::game
