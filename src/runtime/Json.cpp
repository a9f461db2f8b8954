/*
 * Turns JSON text into a `Value` tree without building the library's own document first.
 * `parseJson` turns away NUL bytes, then lets the library's SAX parser drive a `ValueReader`,
 * which puts each value into the innermost container still open. Broken syntax and too deep
 * nesting leave as exceptions thrown from the reader's callbacks, so no half-built tree is
 * returned.
 */
#include "runtime/Json.h"

#include "runtime/Object.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace duzeva {

namespace {

using Json = nlohmann::ordered_json;

void checkDepth(std::size_t depth) {
    // `depth` counts the containers already open, so exactly `MAX_JSON_DEPTH` of them may nest and
    // the next one throws.
    if (depth >= MAX_JSON_DEPTH) {
        throw JsonException(fmt::format("JSON is nested more than {} levels deep", MAX_JSON_DEPTH));
    }
}

/// Builds a `Value` straight from the parser's events.
class ValueReader final : public Json::json_sax_t {
public:
    Value result;

    bool null() override { return add({}); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(std::int64_t number) override { return add(number); }
    bool number_float(double number, const std::string&) override { return add(number); }
    bool string(std::string& text) override { return add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value::map()); }
    bool start_array(std::size_t) override { return open(Value::list()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool number_unsigned(std::uint64_t number) override {
        const bool fits = number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Integers above 9223372036854775807 become the nearest double: 18446744073709551615 reads
        // as 18446744073709551616.
        return add(fits ? Value(number) : Value(static_cast<double>(number)));
    }

    bool key(std::string& name) override {
        _key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        throw JsonException(fmt::format("Invalid JSON at byte {}", position));
    }

private:
    bool add(Value value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (_open.back().isList()) {
            _open.back().push(std::move(value));
        } else {
            _open.back().set(_key, std::move(value));
        }
        return true;
    }

    bool open(Value container) {
        checkDepth(_open.size());
        // The container joins its parent while still empty and is filled later through `_open`,
        // which relies on copies of a container `Value` sharing their contents. Adding it now also
        // uses `_key` before a key inside can overwrite it: in {"a":{"b":1}} the inner map is set
        // under "a" before "b" arrives.
        add(container);
        _open.push_back(std::move(container));
        return true;
    }

    bool close() {
        _open.pop_back();
        return true;
    }

    std::vector<Value> _open;
    std::string _key;
};

} // namespace

Value parseJson(std::string_view text) {
    // The library takes a NUL byte for the end of the text and would accept whatever stands before it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // Counted from one, like the positions that the library reports.
        throw JsonException(fmt::format("Invalid JSON at byte {}: a NUL byte", nul + 1));
    }
    ValueReader reader;
    Json::sax_parse(text, &reader);
    return reader.result;
}

} // namespace duzeva
