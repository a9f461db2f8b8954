/*
 * Holds the start-up settings in plain fields. The platform writes them through the setters, while
 * the game reads them through `ICoreConfig`, which has no setters. Nothing is checked or announced
 * when a value changes, so a setting must be in place before its reader asks for it.
 */
#pragma once

#include "game/core/ICoreConfig.h"

namespace duzeva::game {

/// The start configuration, which the platform fills during start-up and login. It outlives every game context.
class CoreConfig final : public ICoreConfig {
public:
    bool clearStorageAfterInitialize() const override { return _clearStorageAfterInitialize; }
    // A default `Ref` until the matching setter has run, as with the other storage and the
    // purchase service.
    Ref<core::IStorage> storageCore() const override { return _storageCore; }
    Ref<core::IStorage> storageContent() const override { return _storageContent; }
    Ref<billing::IInAppPurchaseService> inAppPurchase() const override { return _inAppPurchase; }
    // The text and step getters return references into this object. They last as long as it does,
    // and a later setter call changes what they show, so copy a value that must stay as it was.
    const std::string& cdnUrl() const override { return _cdnUrl; }
    const std::string& cdnFallbackUrl() const override { return _cdnFallbackUrl; }
    const std::string& supportUrl() const override { return _supportUrl; }
    const InitialDataSteps& initialDataConfig() const override { return _initialDataConfig; }
    const std::string& clientVersion() const override { return _clientVersion; }
    const std::string& platform() const override { return _platform; }
    // Fixed: neither a field nor a setter stands behind it.
    bool isFirstLogin() const override { return false; }
    const std::string& preloaderImg() const override { return _preloaderImg; }

    void setClearStorageAfterInitialize(bool clear) { _clearStorageAfterInitialize = clear; }
    // The setters take their argument by value and move it into the field, so passing a temporary
    // copies nothing.
    void setStorageCore(Ref<core::IStorage> storage) { _storageCore = std::move(storage); }
    void setStorageContent(Ref<core::IStorage> storage) { _storageContent = std::move(storage); }
    void setInAppPurchase(Ref<billing::IInAppPurchaseService> service) { _inAppPurchase = std::move(service); }
    void setCdnUrl(std::string url) { _cdnUrl = std::move(url); }
    void setCdnFallbackUrl(std::string url) { _cdnFallbackUrl = std::move(url); }
    void setSupportUrl(std::string url) { _supportUrl = std::move(url); }
    void setInitialDataConfig(InitialDataSteps steps) { _initialDataConfig = std::move(steps); }
    void setClientVersion(std::string version) { _clientVersion = std::move(version); }
    void setPlatform(std::string platform) { _platform = std::move(platform); }
    void setPreloaderImg(std::string image) { _preloaderImg = std::move(image); }

private:
    bool _clearStorageAfterInitialize = false;
    Ref<core::IStorage> _storageCore;
    Ref<core::IStorage> _storageContent;
    Ref<billing::IInAppPurchaseService> _inAppPurchase;
    std::string _cdnUrl;
    std::string _cdnFallbackUrl;
    std::string _supportUrl;
    // The outer order counts: {{a, b}, {c}} asks a and b together, then c.
    InitialDataSteps _initialDataConfig;
    std::string _clientVersion;
    std::string _platform;
    std::string _preloaderImg;
};

} // namespace duzeva::game
