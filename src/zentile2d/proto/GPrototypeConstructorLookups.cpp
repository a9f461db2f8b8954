/*
 * Finds the constructor arguments in a fixed table that is built on the first call, and returns a
 * copy of the matching list, or an empty list for a name without an entry.
 */
#include "zentile2d/proto/GPrototypeConstructorLookups.h"

#include <map>

namespace duzeva::zentile {

std::vector<Value> GPrototypeConstructorLookups::getArguments(std::string_view name) {
    const Value null;
    // Names match exactly, case included. The nulls hold the places of parameters, so the length
    // and order of each list matter.
    static const std::map<std::string_view, std::vector<Value>> arguments = {
        {"textureSkin", {"", null, true, null}},
        {"fontSkin", {"", null, 1, true, null}},
        {"element", {null}},
        {"particle_emitter", {null}},
        {"GCurve", {0.0}},
        {"GIntPoint", {0, 0}},
        {"GPostProcess", {1, null}},
        {"transition", {"", 0, null, 0}},
        {"GCurveInterp", {null}},
        {"tweenFloat", {null}},
        {"node", {""}},
    };
    const auto found = arguments.find(name);
    return found == arguments.end() ? std::vector<Value>() : found->second;
}

} // namespace duzeva::zentile
