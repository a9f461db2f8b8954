#pragma once

#include <string>
#include <string_view>

namespace duzeva::core {

/// Writes a moment in the device's time zone, as in "12/18/2026 02:54:05". The form is the same in every locale.
class DateTimeFormatter {
public:
    explicit DateTimeFormatter(std::string_view locale);

    /// The locale's name with hyphens: "en-US".
    const std::string& locale() const { return _locale; }

    /// Empty for a moment that the calendar cannot hold.
    std::string format(double epochTimeMs) const;

private:
    std::string _locale;
};

} // namespace duzeva::core
