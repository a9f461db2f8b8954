#pragma once

#include "core/log/LogLevel.h"
#include "platform/entry/ILogicRootComponent.h"
#include "runtime/Value.h"
#include "zentile2d/project/GProject.h"

#include <optional>

namespace duzeva::core {
class IStorage;
class LogstashLogTarget;
} // namespace duzeva::core

namespace duzeva::game {
class CoreConfig;
class DuzevaApplication;
class InitializeService;
class LoginContext;
} // namespace duzeva::game

namespace duzeva::platform {

/// The root component. It installs the platform's services, and leads the client from launch through the first
/// downloads and the login into a game; each step starts the next from its callback. A restart begins at the login.
class HostDuzeva final : public zentile::GProject, public virtual ILogicRootComponent {
public:
    HostDuzeva();

    /// Decides between the phone and the tablet layouts.
    static void setupIsMobile(double maxDiagonalInches);

    /// The device and its graphics, for the log.
    static std::string getInfo();

    Ref<zentile::GProjectConfig> getConfig() override;

    /// Null until the first login is complete.
    const Ref<game::DuzevaApplication>& application() const { return _application; }

    void OnEscapeKeyDown() override;
    void OnApplicationStateChanged(bool paused) override;
    void OnUncaughtException(const std::string& message, const std::string& stackTrace) override;

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void DidFinishValidateReceipt(const std::string& validateResult) override;
    void DidFinishValidateReceiptWithError(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& validateResult) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;
    void OnInviteLinkGenerated(const std::string& link) override;
    void OnOpenStoreLinkGenerated(const std::string& link) override;

private:
    void init() override;
    void installLogTargets();

    // The start-up, in order
    void onAddedToStage();
    void initializeNativeStage();
    void initializeApp();
    void onBaseContextComplete();
    void initializeService();
    void onInitializeService();
    void loadLoginGui(core::IStorage* storage);
    void onLoginGuiLoaded(bool success, const Value& error);
    void createDuzevaApplication();
    void startGameApplication();

    void onInitialMessageResend();
    void onLoginAnswered();
    void onInitializeServiceError(const Value& error);
    void reinitAfterError();

    void onRestartRequest(bool isError);
    void restartAfterError();
    void restartApplication();
    void loginAfterRestart();

    void onUncaughtError(const Value& error);

    /// Goes straight to the collector, whatever the channels' levels. Returns the entry's id.
    std::string logRemotely(core::LogLevel level, int code, const std::string& message,
                            const std::optional<std::string>& stack, const char* logType) const;

    Ref<game::CoreConfig> _coreConfig;
    Ref<game::InitializeService> _initializeService;
    Ref<game::LoginContext> _loginContext;
    Ref<game::DuzevaApplication> _application;

    /// Null when the build has no collector.
    Ref<core::LogstashLogTarget> _logstash;
    std::optional<std::string> _lastErrorStamp;
};

} // namespace duzeva::platform
