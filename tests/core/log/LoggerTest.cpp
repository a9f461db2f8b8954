/*
 * Checks logging from the call on a logger down to the recorded entry: filtering by level, filling
 * of placeholders, the data an entry carries and the time format. The fixture's logger writes to
 * the channel "trains", and RecordedLog keeps what gets through. A channel is shared by its name,
 * so a level set through Logger::getInstance also governs a logger obtained earlier.
 */
#include "core/log/Logger.h"

#include "core/log/LogUtil.h"
#include "core/net/AbstractError.h"
#include "core/net/ErrorObject.h"
#include "host/testing/ScriptedRandom.h"
#include "runtime/List.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class Logging : public testing::Test {
protected:
    RecordedLog log;
    Ref<ILogger> logger = Logger::getLogger("rail::Depot", "trains");
};

// At the start warn passes and info does not. At DEBUG the logger's own debug() still delivers
// nothing, while a direct log() at that level does, without the [Depot] prefix.
TEST_F(Logging, EachChannelLetsThroughItsLevelAndThoseBefore) {
    EXPECT_FALSE(logger->info("dropped"));
    EXPECT_TRUE(logger->warn("late"));

    Logger::getInstance("trains")->setLogLevel(LogLevel::DEBUG);
    logger->info("on time");
    logger->debug("never delivered");
    Logger::getLogger("Other")->info("on another channel");
    Logger::getInstance("trains")->log(LogLevel::DEBUG, "direct");

    Logger::getInstance("trains")->setLogLevel(*logLevelOfTag("NONE"));
    logger->fatal("silenced");
    EXPECT_THAT(log.takeMessages(), ElementsAre("[Depot] late", "[Depot] on time", "direct"));
}

TEST_F(Logging, ADroppedMessageFormatsNothing) {
    struct Costly final : virtual Object {
        std::string toString() const override {
            ADD_FAILURE();
            return {};
        }
    };
    // Info is below the starting level, so the argument's toString, which fails the test, must not
    // run.
    logger->info("{0}", {make<Costly>()});
    EXPECT_THAT(log.entries(), IsEmpty());
}

TEST_F(Logging, PlaceholdersAreFilledIndexByIndex) {
    EXPECT_EQ(Logger::parseMessage("a {0} b {0} {1} {2}", {7, nullptr}), "a 7 b 7 null {2}");
    // Filling {0} gives <{1}>, and that {1} is then filled with 1.5: placeholders inside an
    // argument count too.
    EXPECT_EQ(Logger::parseMessage("{0}", {"<{1}>", 1.5}), "<1.5>");

    const Value endless = Value::list();
    endless.push(endless);
    EXPECT_TRUE(logger->error("{0}", {endless}, Value::map({{"stack", endless}})));
    // The list holds itself, so emptying it ends the cycle that would keep it alive.
    endless.asList()->clear();
}

TEST_F(Logging, AnEntryCarriesItsIdTimeAndCallSite) {
    const Frames frames;
    host::Installed<host::ScriptedRandom> random;
    // The id is the drawn number times 0x7FFFFFFF, cut to a whole number: 8388607.99 becomes
    // 007FFFFF.
    random.queue({1.0 / 256});
    std::string announced;
    Logger::getInstance("trains")->onChange.add(unowned([&](const std::string& text) { announced = text; }));

    // The logging call must stay on the very next line, as the expected call site is counted from
    // here.
    const int line = __LINE__ + 1;
    const LogEntryId id = [&] { return logger->error("No rail"); }();

    const LogEntry& entry = log.entries().at(0);
    EXPECT_EQ(id, "007FFFFF");
    EXPECT_EQ(entry.uuid, id);
    EXPECT_EQ(entry.name, "trains");
    EXPECT_EQ(entry.timeStamp, frames.clock.timestampMs());
    EXPECT_EQ(announced, "[Depot] No rail");
    EXPECT_EQ(entry.pos->className, "duzeva.core.Logging_AnEntryCarriesItsIdTimeAndCallSite_Test");
    EXPECT_EQ(entry.pos->methodName, "TestBody");
    EXPECT_THAT(*PosInfosUtil::console(entry.pos), EndsWith("LoggerTest.cpp:" + std::to_string(line) + "))"));
}

TEST_F(Logging, TheCauseGivesCodeStackAndType) {
    logger->error("plain");
    logger->error("refused", {}, make<ServerError>("No gold", 3005));
    logger->error("broken", {}, AbstractError::create("12", "Bad file", "at load"));

    using testing::FieldsAre;
    const auto causeOf = [&](std::size_t index) {
        const LogEntry& entry = log.entries().at(index);
        return std::tuple(entry.code, entry.stack, entry.logType);
    };
    EXPECT_THAT(causeOf(0), FieldsAre(0, "", std::nullopt));
    EXPECT_THAT(causeOf(1), FieldsAre(3005, std::nullopt, "server"));
    EXPECT_THAT(causeOf(2), FieldsAre(12, "at load", "flash"));
}

TEST(LogUtil, WritesTheTimeOfDayInUtc) {
    constexpr double DAY_MS = 86400000;
    // 3723004 ms is 1 h, 2 min, 3 s and 4 ms; the 20000 whole days drop out.
    EXPECT_EQ(LogUtil::formatLogTime(20000 * DAY_MS + 3723004), "01:02:03:004");
    EXPECT_EQ(LogUtil::formatLogTime(3723004.5), "01:02:03:4.5");
}

} // namespace
} // namespace duzeva::core
