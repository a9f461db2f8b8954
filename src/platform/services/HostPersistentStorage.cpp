/*
 * Keeps strings, numbers and booleans as text in the host's preferences, under keys that begin
 * with the store's prefix.
 */
#include "platform/services/HostPersistentStorage.h"

#include "host/Preferences.h"
#include "runtime/Number.h"

namespace duzeva::platform {

std::string HostPersistentStorage::loadString(const std::string& key, const std::string& defaultValue) const {
    return isSet(key) ? load(key) : defaultValue;
}

void HostPersistentStorage::storeFloat(const std::string& key, double value) {
    store(key, numberToText(value));
}

double HostPersistentStorage::loadFloat(const std::string& key, double defaultValue) const {
    // The default is for a missing key only; unreadable text gives NaN instead.
    return isSet(key) ? parseLeadingDouble(load(key)).value_or(NOT_A_NUMBER) : defaultValue;
}

bool HostPersistentStorage::loadBool(const std::string& key, bool defaultValue) const {
    // Any stored text other than exactly "true" reads as false.
    return isSet(key) ? load(key) == "true" : defaultValue;
}

void HostPersistentStorage::store(const std::string& key, const std::string& value) {
    // Prefix "game" and key "level" give "game__level".
    host::preferences().set(_prefix + "__" + key, value);
}

std::string HostPersistentStorage::load(const std::string& key) const {
    return host::preferences().get(_prefix + "__" + key, NOT_SET_VAL);
}

} // namespace duzeva::platform
