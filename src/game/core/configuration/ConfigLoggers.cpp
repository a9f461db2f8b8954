/*
 * Sets log levels per channel, first from a built-in table chosen by build kind, or from data that
 * maps channel names to settings. Both ways write to the same shared loggers, so for a channel
 * named by both the later call wins. Each ends by matching the console's detail to the main
 * channel's level.
 */
#include "game/core/configuration/ConfigLoggers.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/connection/ConnectionLogger.h"
#include "host/Console.h"

#include <span>

namespace duzeva::game::ConfigLoggers {

using core::Logger;
using core::LogLevel;

namespace {

struct ChannelLevel {
    const char* channel;
    LogLevel level;
};

constexpr ChannelLevel PRODUCTION_LEVELS[] = {
    {Logger::DEFAULT_CHANNEL, LogLevel::ERROR},
    {LoggerKeys::APP_UPDATE_LOG, LogLevel::ERROR},
    {"GUI", LogLevel::ERROR},
    {LoggerKeys::VIEWS_LOG, LogLevel::ERROR},
};

constexpr ChannelLevel DEVELOPMENT_LEVELS[] = {
    {Logger::DEFAULT_CHANNEL, LogLevel::DEBUG},  {ConnectionLogger::CHANNEL, LogLevel::DEBUG},
    {"core.resources", LogLevel::WARNING},       {LoggerKeys::IN_APP_PURCHASE, LogLevel::DEBUG},
    {LoggerKeys::TRAINS_LOG, LogLevel::WARNING}, {"connection", LogLevel::WARNING},
};

// A reader who turned the main channel up to its most talkative wants each entry whole, with its stack.
void showDetailsIfAsked() {
    // Runs after the levels are set, as it reads the result. With the production table the main
    // channel is at ERROR, so details are off.
    host::console().setDetailed(Logger::getInstance()->logLevel() == LogLevel::DEBUG);
}

} // namespace

void config(bool production) {
    using Levels = std::span<const ChannelLevel>;
    // The tables differ in length, four entries against six, so both become spans to give the
    // conditional one type. Channels outside the chosen table keep their level.
    for (const auto& [channel, level] : production ? Levels(PRODUCTION_LEVELS) : Levels(DEVELOPMENT_LEVELS)) {
        Logger::getInstance(channel)->setLogLevel(level);
    }
    showDetailsIfAsked();
}

void initialize(const Value& data) {
    for (const std::string& channel : core::ReflectUtil::getFields(data)) {
        const Value settings = core::ReflectUtil::getObjectField(data, channel);
        // A channel whose level is missing or unknown is skipped and keeps the level it had.
        if (const auto level = core::logLevelOfTag(core::ReflectUtil::getTextField(settings, "level", false))) {
            Logger::getInstance(channel)->setLogLevel(*level);
        }
    }
    showDetailsIfAsked();
}

} // namespace duzeva::game::ConfigLoggers
