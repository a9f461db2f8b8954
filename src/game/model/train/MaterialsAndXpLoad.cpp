/*
 * Builds loads from a single material or the server's text, and gives them back as amounts, a map
 * or log text. The materials sit behind a pointer that may be null, and the readers here treat
 * null as no materials, so callers need no check of their own. Emptiness is worked out once, on
 * construction, which holds because nothing here alters a load afterwards.
 */
#include "game/model/train/MaterialsAndXpLoad.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace {

constexpr const char* XP_KEY = "xp";
constexpr const char* WHISTLES_KEY = "wstl";

} // namespace

Ref<MaterialsAndXpLoad> MaterialsAndXpLoad::createWithOneMaterial(const std::string& materialId, double amount,
                                                                  double xp) {
    return make<MaterialsAndXpLoad>(MaterialsCollection::createWithOneMaterial(materialId, amount), xp);
}

// Walks the text in pairs of key and amount: "1,100,5,20,xp,25,wstl,1" gives 100 of "1", 20 of
// "5", experience 25 and one whistle. If the key for experience or whistles comes twice, the last
// one counts.
Ref<MaterialsAndXpLoad> MaterialsAndXpLoad::parseRawLoadObject(const std::string& data) {
    const std::vector<std::string> items = text::split(data, ",");
    const auto materials = make<MaterialsCollection>();
    double xp = 0;
    double whistles = 0;
    for (std::size_t index = 0; index < items.size(); index += 2) {
        const std::string& key = items[index];
        // A key without an amount, or with one that is no number, counts as nothing for experience and whistles.
        const auto amountOr = [&](double fallback) {
            return index + 1 < items.size() ? parseDouble(items[index + 1]).value_or(fallback) : fallback;
        };
        if (key == XP_KEY) {
            xp = amountOr(0);
        } else if (key == WHISTLES_KEY) {
            whistles = amountOr(0);
        } else {
            materials->setMaterial(key, amountOr(NOT_A_NUMBER));
        }
    }
    // Text with nothing but experience or whistles leaves the pointer null instead of keeping an
    // empty collection.
    return make<MaterialsAndXpLoad>(materials->numMaterials() > 0 ? materials : nullptr, xp, whistles);
}

Ref<MaterialsAndXpLoad> MaterialsAndXpLoad::emptyLoad() {
    static const auto EMPTY_LOAD = make<MaterialsAndXpLoad>(nullptr, 0);
    return EMPTY_LOAD;
}

// The emptiness test reads the member, since the parameter has been moved from by then. That needs
// `_isEmpty` to stay declared after `_materials`.
MaterialsAndXpLoad::MaterialsAndXpLoad(Ref<MaterialsCollection> materials, double xp, double whistles)
    : _materials(std::move(materials)),
      _xp(xp),
      _whistles(whistles),
      _isEmpty(xp == 0 && whistles == 0 && (!_materials || _materials->isEmpty())) {}

int MaterialsAndXpLoad::numMaterials() const {
    return _materials ? _materials->numMaterials() : 0;
}

double MaterialsAndXpLoad::getMaterialAmount(const std::string& materialId) const {
    return _materials ? _materials->getMaterialAmount(materialId) : 0;
}

// The result is a reference, so the list for a load without materials has to outlive the call.
const std::vector<std::string>& MaterialsAndXpLoad::getMaterialIds() const {
    static const std::vector<std::string> NONE;
    return _materials ? _materials->getMaterialIds() : NONE;
}

Ref<MaterialsAndXpLoad> MaterialsAndXpLoad::cloneLoad() const {
    return make<MaterialsAndXpLoad>(_materials ? _materials->clone() : nullptr, _xp, _whistles);
}

Value MaterialsAndXpLoad::getLoadDynamicMap() const {
    const Value map = Value::map();
    const auto write = [&](const std::string& key, double amount) {
        if (amount != 0) {
            map.set(key, amount);
        }
    };
    write(XP_KEY, _xp);
    write(WHISTLES_KEY, _whistles);
    for (const std::string& materialId : getMaterialIds()) {
        write(materialId, getMaterialAmount(materialId));
    }
    return map;
}

std::string MaterialsAndXpLoad::toString() const {
    return fmt::format("{{materials:{}, xp:{}, wstl:{}}}", _materials ? _materials->toString() : "null",
                       numberToText(_xp), numberToText(_whistles));
}

// `source` is dereferenced here, so it must not be null.
TrainLoad::TrainLoad(const MaterialsAndXpLoad* source)
    : MaterialsAndXpLoad(MaterialsCollection::initBy(source), source->xp(), source->whistles()) {}

} // namespace duzeva::game
