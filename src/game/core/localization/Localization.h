#pragma once

#include "game/core/localization/ILocalization.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::game {

/// The table of all texts, filled first from the preloader's file and later from the content's.
///
/// The content has tens of thousands of texts, and a screen such as the shop asks for one per item it lists. A
/// node-based map reaches a text through several nodes spread over the heap; here each key and its text lie side by
/// side in one buffer, and a small open-addressed index leads straight to them.
class Localization final : public ILocalization {
public:
    static constexpr const char* STRING_REP = "%s";

    /// Puts each value in place of the first remaining "%s". Surplus placeholders stay, surplus values are ignored.
    static std::string replaceSpecials(std::string text, const std::vector<Value>& values);

    std::string getString(const std::string& key, const std::vector<Value>& values = {}) const override;
    void parseCSV(std::string_view text) override;

private:
    struct Slot {
        static constexpr std::uint32_t EMPTY = UINT32_MAX;

        /// The upper half of the key's hash, so that most other keys are passed over without reading them.
        std::uint32_t tag = 0;
        /// Where the key starts in `_buffer`, its text right after it; `EMPTY` for a free slot.
        std::uint32_t start = EMPTY;
        std::uint32_t keySize = 0;
        std::uint32_t textSize = 0;

        std::string_view key(const std::string& buffer) const { return {buffer.data() + start, keySize}; }
        std::string_view text(const std::string& buffer) const { return {buffer.data() + start + keySize, textSize}; }
    };

    /// The key's slot, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const;
    void set(std::string_view key, std::string_view text);
    void growIndex();

    /// The keys and texts, each text right after its key. A replaced entry's bytes stay unused.
    std::string _buffer;
    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

} // namespace duzeva::game
