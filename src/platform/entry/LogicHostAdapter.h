#pragma once

#include "host/Component.h"
#include "platform/entry/ILogicRootComponent.h"

namespace duzeva::platform {

/// The seam between the host and the game. It makes the root component, adds it to the frame loop, and passes on the
/// host's events to it.
///
///     LogicHostAdapter::registerType(classOf<HostDuzeva>());
///     host::loop().add(make<LogicHostAdapter>("HostDuzeva"));
class LogicHostAdapter final : public host::Component, public virtual IAttributionListener {
public:
    /// Lets a class be found by its name or its path.
    static void registerType(const Class& type);
    /// The first registered class of that name, or null.
    static const Class* FindType(const std::string& name);

    /// `make` throws when the name leads to no `ILogicRootComponent`.
    explicit LogicHostAdapter(std::string logicComponentTypeName);

    const Ref<ILogicRootComponent>& rootComponent() const { return _rootComponent; }
    /// While it is enabled, as it is at first, the host's uncaught errors go to the root component.
    void setEnabled(bool enabled);

    void update() override;
    void onPause(bool paused) override { _rootComponent->OnApplicationStateChanged(paused); }

    void OnConversionDataSuccess(const std::string& data) override { _rootComponent->OnConversionDataSuccess(data); }
    void OnConversionDataFail(const std::string& error) override { _rootComponent->OnConversionDataFail(error); }
    void DidFinishValidateReceipt(const std::string& result) override {
        _rootComponent->DidFinishValidateReceipt(result);
    }
    void DidFinishValidateReceiptWithError(const std::string& error) override {
        _rootComponent->DidFinishValidateReceiptWithError(error);
    }
    void OnAppOpenAttribution(const std::string& result) override { _rootComponent->OnAppOpenAttribution(result); }
    void OnAppOpenAttributionFailure(const std::string& error) override {
        _rootComponent->OnAppOpenAttributionFailure(error);
    }
    void OnInviteLinkGenerated(const std::string& link) override { _rootComponent->OnInviteLinkGenerated(link); }
    void OnOpenStoreLinkGenerated(const std::string& link) override { _rootComponent->OnOpenStoreLinkGenerated(link); }

private:
    void onConstructed() override;
    void HandleLog(const std::string& message, const std::string& stackTrace);

    std::string _logicComponentTypeName;
    Ref<ILogicRootComponent> _rootComponent;
};

} // namespace duzeva::platform
