#pragma once

#include "game/core/ICoreModel.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Turns error reports into the shell's stop event, and falls silent after the first fatal one.
class CoreModel final : public ICoreModel, public IGameCoreModel {
public:
    static void describe(ClassBuilder<CoreModel>& c);

    void reportError(std::string_view errorType, const Value& error) override;
    void reportServerError(std::string_view errorType, core::ErrorMessage* error) override;
    void onCoreInitialized() override;
    void updateLoadingProgress() override;
    void hideCoreStatus() override;

private:
    void stopApplication(std::string_view errorType, const Value& error);
    void announce(std::string_view eventType);

    Ref<core::IApplicationContext> _context;
    bool _inFatal = false;
};

} // namespace duzeva::game
