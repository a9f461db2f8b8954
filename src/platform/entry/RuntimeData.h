#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::platform {

/// The base of a game's own part of the runtime data.
struct RuntimeDataObject : public virtual Object {};

enum class MaroviaTestEnum { OPTION_A, OPTION_B, OPTION_C };

/// Values that the entry component logs, to show that the build's data arrived.
struct MaroviaRuntimeData final : RuntimeDataObject {
    std::string StringTest = "Duzeva";
    int IntTest = 1;
    float FloatTest = 0.5F;
    double DoubleTest = 0.25;
    bool BoolTest = true;
    MaroviaTestEnum EnumTest = MaroviaTestEnum::OPTION_A;
};

/// What the build says about itself.
struct RuntimeDataAsset final : public virtual Object {
    std::string ConfigKey;
    std::string BuildNumber;
    bool IsDevelopment = false;
    std::string AppleAppId;
    Ref<RuntimeDataObject> CustomDataObject;
};

/// Reads the build's record. It is compiled in, so it is never missing.
class RuntimeData {
public:
    static Ref<RuntimeDataAsset> CachedData();
    static void InvalidateCachedData();

    static std::string ConfigKey() { return CachedData()->ConfigKey; }
    static std::string BundleVersion();
    static std::string BuildNumber() { return CachedData()->BuildNumber; }
    static bool IsDevelopment() { return CachedData()->IsDevelopment; }
    static std::string AppleAppId() { return CachedData()->AppleAppId; }

    /// Null when the game's own part is of another class.
    template <class T>
    static Ref<T> GetRuntimeDataObject() {
        return as<T>(CachedData()->CustomDataObject);
    }
};

} // namespace duzeva::platform
