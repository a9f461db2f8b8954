#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// One named store of settings that outlast the process. Each load gives its default when nothing is stored.
class IPersistentStorage : public virtual Object {
public:
    virtual bool isSet(const std::string& key) const = 0;

    virtual void storeString(const std::string& key, const std::string& value) = 0;
    virtual std::string loadString(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void storeFloat(const std::string& key, double value) = 0;
    virtual double loadFloat(const std::string& key, double defaultValue) const = 0;

    /// Stored as "true" or "false". Any other stored text loads as false.
    virtual void storeBool(const std::string& key, bool value) = 0;
    virtual bool loadBool(const std::string& key, bool defaultValue) const = 0;
};

} // namespace duzeva::core
