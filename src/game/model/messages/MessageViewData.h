#pragma once

#include "game/model/gui/IViewData.h"

#include <string>

namespace duzeva::game {

/// The page that the news popup shows.
class NewsSystemViewData final : public IViewData {
public:
    explicit NewsSystemViewData(std::string url) : url(std::move(url)) {}

    std::string url;
};

/// The page that the cross promotion's popup shows.
class CrossPromoViewData final : public IViewData {
public:
    explicit CrossPromoViewData(std::string url) : url(std::move(url)) {}

    std::string url;
};

/// The question that the rate box asks.
class RateBoxConfigZentile final : public IViewData {
public:
    explicit RateBoxConfigZentile(std::string state) : state(std::move(state)) {}

    std::string state;
};

} // namespace duzeva::game
