#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// A story that the player wants to publish, from which the server writes the post.
class ShareData final : public Object {
public:
    ShareData(std::string type, Value data) : type(std::move(type)), data(std::move(data)) {}

    /// The kind of wall post.
    std::string type;
    /// The facts of the story. The keys depend on its type.
    Value data;
};

/// A post as the server has written it.
class ShareStoryData final : public Object {
public:
    explicit ShareStoryData(const Value& data);

    std::string contentTitle;
    std::string contentDescription;
    std::string imageUrl;
    std::string contentUrl;
    std::string ref;
};

} // namespace duzeva::game
