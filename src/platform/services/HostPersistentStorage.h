#pragma once

#include "core/platform/IPersistentStorage.h"

namespace duzeva::platform {

/// One named store inside the host's preferences. Each value is a text under the key "STORE__KEY".
class HostPersistentStorage final : public core::IPersistentStorage {
public:
    static constexpr const char* NOT_SET_VAL = "__NOT_SET__";

    explicit HostPersistentStorage(std::string prefix) : _prefix(std::move(prefix)) {}

    bool isSet(const std::string& key) const override { return load(key) != NOT_SET_VAL; }
    void storeString(const std::string& key, const std::string& value) override { store(key, value); }
    std::string loadString(const std::string& key, const std::string& defaultValue) const override;
    void storeFloat(const std::string& key, double value) override;
    /// A text that does not begin with a number gives NaN.
    double loadFloat(const std::string& key, double defaultValue) const override;
    void storeBool(const std::string& key, bool value) override { store(key, value ? "true" : "false"); }
    bool loadBool(const std::string& key, bool defaultValue) const override;

private:
    void store(const std::string& key, const std::string& value);
    std::string load(const std::string& key) const;

    std::string _prefix;
};

} // namespace duzeva::platform
