/*
 * Runs file loads against a simulated server and disk and checks what is requested, stored and
 * reported. A load goes from the manager to the storage, whose source turns the id into a remote
 * name and a CRC-32; a good local copy is used, otherwise the file is downloaded, first from the
 * main address and in the end from the fallback. The fixture's frames drive the loads. The tests
 * of CsvSource and FilelistSource need no server and check how entries and their sums are read.
 */
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/resources/FileResourceLoader.h"
#include "core/resources/FileResourceManager.h"
#include "core/resources/Resource.h"
#include "core/resources/storage/CsvSource.h"
#include "core/resources/storage/FilelistSource.h"
#include "core/resources/storage/LocalStorage.h"
#include "core/resources/storage/ReadableStorage.h"
#include "core/time/Ticker.h"
#include "core/time/TimeoutWatchdog.h"
#include "runtime/Json.h"
#include "support/core/ContentServer.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using namespace testing;

// The CRC-32 of these nine digits is CBF43926, the sum that the remote file name carries. Changing
// one means changing the other.
constexpr const char* BODY = "123456789";
constexpr const char* ID = "trains/a.dat";
constexpr const char* LOCAL = "content/trains/a.dat";
constexpr const char* MAIN = "http://main/a_CBF43926.dat";
constexpr const char* FALLBACK = "http://spare/a_CBF43926.dat";

class FileCache : public Test {
protected:
    FileCache() { startRun(); }
    // The countdown is static; a test that lowers it would otherwise leave its setting to the next
    // one.
    ~FileCache() override { FileResourceLoader::PERMANENTLY_SWITCH_TO_FALLBACK_URL_COUNTDOWN = -1; }

    // Builds a new storage and manager over the same simulated disk. Stored files survive, while
    // whatever the old objects knew about them is gone, as after a restart of the program.
    void startRun() {
        storage = make<LocalStorage>(server.storage(), "content");
        storage->setRemoteUrl("http://main/", "http://spare/");
        storage->setSource(make<CsvSource>("trains/a.dat,a_CBF43926.dat"));
        manager = make<FileResourceManager>(storage);
    }

    /// The file's content, or the message of the error.
    std::string load(const std::string& id = ID, const std::string& dataType = ResourceDataType::BYTES) {
        server.requests.clear();
        std::string outcome = "incomplete";
        manager->getResource({}, dataType, id)->addOnCompletePromise(unowned([&outcome](ResourceHandle* handle) {
            outcome =
                handle->isReady() ? *Resource::getAsText(handle->resource()) : AbstractError::message(handle->error());
        }));
        // These frames must be enough for every attempt, forty in one of the tests. A load still
        // running afterwards yields "incomplete".
        frames.step(200);
        return outcome;
    }

    Frames frames;
    RecordedLog log;
    ContentServer server;
    Ref<LocalStorage> storage;
    Ref<ResourceManager> manager;
};

TEST_F(FileCache, DownloadsOnceAndServesTheNextRunFromDisk) {
    server.bodies[MAIN] = BODY;
    EXPECT_EQ(load(), BODY);
    EXPECT_THAT(server.requests, ElementsAre(MAIN));
    EXPECT_EQ(server.read(LOCAL), BODY);

    startRun();
    EXPECT_EQ(load(), BODY);
    EXPECT_THAT(server.requests, IsEmpty());

    // This text does not match the sum in the file's name. It is served all the same, since the
    // copy passed its check earlier in this run.
    server.write(LOCAL, "verified once a run");
    EXPECT_EQ(load(), "verified once a run");
}

TEST_F(FileCache, FetchesAgainACopyThatIsCorruptedEmptyOrGone) {
    server.bodies[MAIN] = BODY;
    // The first has the length of BODY and differs in the last digit, so only the sum gives it
    // away.
    for (const char* bad : {"123456780", ""}) {
        server.write(LOCAL, bad);
        EXPECT_EQ(load(), BODY);
        EXPECT_THAT(server.requests, ElementsAre(MAIN));
        EXPECT_EQ(server.read(LOCAL), BODY);
    }

    EXPECT_EQ(load(), BODY);
    server.storage()->resolvePath(LOCAL)->deleteFile();
    EXPECT_EQ(load(), BODY);
    EXPECT_THAT(server.requests, ElementsAre(MAIN));
}

TEST_F(FileCache, NeverStoresABadDownload) {
    EXPECT_EQ(load(), "Error: Not Found\nhttpStatus: 404 \nurl:http://spare/a_CBF43926.dat");
    server.bodies = {{MAIN, ""}, {FALLBACK, ""}};
    EXPECT_EQ(load(), "Empty file! url: http://spare/a_CBF43926.dat httpStatus: 200");
    server.bodies = {{MAIN, "c"}, {FALLBACK, "c"}};
    // The sum of "c" is printed without its leading zero, hence seven digits.
    EXPECT_EQ(load(), "CRC32 check failed: http://spare/a_CBF43926.dat, FILELIST CRC32: 0xCBF43926, "
                      "FILE DATA CRC32: 0x6B9DF6F");
    EXPECT_EQ(server.read(LOCAL), std::nullopt);
    EXPECT_THAT(log.takeMessages(), Contains(HasSubstr("final reject! resourceId: trains/a.dat")).Times(3));
}

TEST_F(FileCache, ADownloadThatCannotBeStoredFails) {
    server.bodies = {{MAIN, BODY}, {FALLBACK, BODY}};
    // Both addresses deliver a good body, so only the write can go wrong. The load must then fail
    // with the path in its message instead of handing out the content.
    server.write("content/trains", "a file where the directory should be");
    EXPECT_THAT(load(), HasSubstr("content/trains"));
}

TEST_F(FileCache, OnlyTheFortiethAttemptGoesToTheFallbackUntilTheCountdownEnds) {
    // Two loads that only the fallback can serve use the countdown up. The first makes 39 attempts
    // at the main address and succeeds with the fortieth, the load of b triggers the switch, and c
    // goes to the fallback with its first request.
    FileResourceLoader::PERMANENTLY_SWITCH_TO_FALLBACK_URL_COUNTDOWN = 2;
    // b and c are not in the CSV list, so their ids serve as remote names and no sum is checked.
    server.bodies = {{FALLBACK, BODY}, {"http://spare/b", "b"}, {"http://spare/c", "c"}};
    EXPECT_EQ(load(), BODY);
    std::vector<std::string> expected(39, MAIN);
    expected.emplace_back(FALLBACK);
    EXPECT_EQ(server.requests, expected);
    EXPECT_THAT(log.takeMessages(), ElementsAre(EndsWith("CDN failed for resorceId: trains/a.dat")));

    EXPECT_EQ(load("b"), "b");
    EXPECT_THAT(log.takeMessages(), ElementsAre(_, EndsWith("Permanently switched to fallback: true")));
    EXPECT_EQ(load("c"), "c");
    EXPECT_THAT(server.requests, ElementsAre("http://spare/c"));
    EXPECT_THAT(log.takeMessages(), IsEmpty());
}

TEST_F(FileCache, AHangingDownloadGetsItsSixMinutesEvenAfterALongIdleStretch) {
    const int watchdogs = classOf<TimeoutWatchdog>().liveCount();
    Ticker::EverySecond();
    // The idle stretch of 400 seconds is longer than the limit of 360, so a limit measured from a
    // stale time would expire at once.
    frames.advance(400'000, 1000);
    server.silent = {MAIN};
    manager->getResource({}, ResourceDataType::BYTES, ID);
    // At 359 seconds the first request is still waited for; at 364 it has been given up, closed
    // and replaced by a second.
    frames.advance(359'000, 1000);
    EXPECT_THAT(server.requests, SizeIs(1));
    frames.advance(5000, 1000);
    EXPECT_THAT(server.requests, SizeIs(2));
    EXPECT_EQ(server.openRequests, 1);

    // Once the server answers again, the next attempt brings the file, and neither a request nor a time limit is left.
    server.silent.clear();
    server.bodies[MAIN] = BODY;
    // The second request went out while the server was silent and stays unanswered, so it has to
    // run out its own 360 seconds before the third can start.
    frames.advance(365'000, 1000);
    EXPECT_THAT(server.requests, SizeIs(3));
    EXPECT_EQ(server.read(LOCAL), BODY);
    EXPECT_EQ(server.openRequests, 0);
    // Objects are counted by class only in builds with assertions; elsewhere both counts are 0.
    EXPECT_EQ(classOf<TimeoutWatchdog>().liveCount(), watchdogs);
}

// Objects are counted by class only in builds with assertions.
#ifndef NDEBUG
TEST_F(FileCache, AFailedLoadThatIsStillHeldLeavesNoTimeLimitRunning) {
    const int before = classOf<TimeoutWatchdog>().liveCount();
    const Ref<ResourceHandle> handle = manager->getResource({}, ResourceDataType::BYTES, ID);
    const auto owner = make<Object>();
    // The owner keeps the failed handle from being disposed, so the limit has to be stopped by the
    // failure itself and not by the handle's end.
    handle->detain(owner);
    frames.step(200);
    ASSERT_TRUE(handle->isComplete());
    ASSERT_FALSE(handle->isReady());
    EXPECT_EQ(classOf<TimeoutWatchdog>().liveCount(), before);
}
#endif

TEST_F(FileCache, IdsThatLeadOutsideTouchNothing) {
    // Both targets exist: ../x would reach this file next to the content directory, and ../y would
    // be answered by the server. A refusal therefore cannot be mistaken for a plain miss.
    server.write("x", "");
    server.bodies["http://main/../y"] = BODY;
    for (const char* id : {"../x", "../y", "trains/../../x", "/etc/passwd"}) {
        EXPECT_THAT(load(id), StartsWith("Resource id leads outside the storage!"));
        EXPECT_THAT(server.requests, IsEmpty());
    }
    EXPECT_EQ(server.read("x"), "");
    EXPECT_EQ(server.read("y"), std::nullopt);

    // Two dots inside a name are no step up, so such an id loads normally.
    server.bodies["http://main/a..b"] = BODY;
    EXPECT_EQ(load("a..b"), BODY);
}

TEST(FilelistSource, LeavesOutNamesThatLeadOutsideTheStorage) {
    RecordedLog log;
    std::vector<std::string> entries;
    for (const char* name : {"trains/a.dat", "../x", "/etc/passwd", "a/../../y"}) {
        entries.push_back(fmt::format(R"({{"name": "{}", "url": "u", "local_name": "l", "crc32": "1"}})", name));
    }
    const auto source = make<FilelistSource>();
    source->addFiles(parseJson("[" + fmt::format("{}", fmt::join(entries, ",")) + "]"),
                     Logger::getLogger("files").get());
    EXPECT_TRUE(source->exist("trains/a.dat"));
    for (const char* id : {"../x", "/etc/passwd", "a/../../y"}) {
        EXPECT_FALSE(source->exist(id)) << id;
    }
    EXPECT_THAT(log.takeMessages(),
                ElementsAre(EndsWith("skipped! resourceId: ../x"), EndsWith("skipped! resourceId: /etc/passwd"),
                            EndsWith("skipped! resourceId: a/../../y")));
}

TEST_F(FileCache, ClearingKeepsOnlyTheListedFiles) {
    server.write(LOCAL, BODY);
    server.write("content/old/deep/b.dat", BODY);
    storage->clearStorage();
    EXPECT_EQ(server.read(LOCAL), BODY);
    EXPECT_FALSE(server.storage()->resolvePath("content/old")->exists());
}

TEST_F(FileCache, ADestroyedStorageFailsItsLoads) {
    storage->destroy();
    EXPECT_EQ(load(), "Storage is not valid! resourceId:trains/a.dat");
}

TEST_F(FileCache, AReadableStorageFetchesByIdAndKeepsNothing) {
    const auto web = make<ReadableStorage>();
    web->setRemoteUrl("http://fonts/", "http://spare/");
    manager = make<FileResourceManager>(web);
    server.bodies["http://fonts/greek"] = "alpha";
    EXPECT_EQ(load("greek", ResourceDataType::TEXT), "alpha");
    EXPECT_EQ(server.read("content/greek"), std::nullopt);
}

TEST(CsvSource, TakesTheSumFromTheLastUnderscoreOfTheFileName) {
    // Without an underscore the whole name is the sum, as in abc.png, and an underscore in a
    // directory does not count. Only the first comma ends the id, so the path may contain another.
    // As a signed 32-bit number, ffffffff becomes -1.
    const std::pair<std::string, int> cases[] = {
        {"x_1F.png", 0x1F},     {"big_mallard_2a.bin", 0x2A},
        {"x_ffffffff.dat", -1}, {"abc.png", 0xABC},
        {"x,y_7", 7},           {"my_trains/loco_c0ffee.bin", 0xC0FFEE},
    };
    for (const auto& [path, sum] : cases) {
        // With the second prefix the id occurs twice: the later line wins, and the blank line
        // between is skipped.
        for (const char* before : {"", "a,replaced\n\n"}) {
            EXPECT_THAT(make<CsvSource>(before + ("a," + path))->getData("a"), FieldsAre(path, sum, std::nullopt));
        }
    }
    EXPECT_THAT(make<CsvSource>("a,x_1\n")->getData("b"), FieldsAre(std::nullopt, 0, std::nullopt));
    EXPECT_THAT(make<CsvSource>("a,x_1\n", true)->getData("a"), FieldsAre("a", 0, std::nullopt));
}

TEST(CsvSource, EitherLineEndingIsAcceptedAndABadSumIsAnErrorOfItsEntry) {
    // b has a letter that is no hexadecimal digit, c has nine digits and d none; a and e stay
    // usable beside them.
    const auto source = make<CsvSource>("a,x_1F.png\r\nb,x_1g.png\r\nc,x_123456789.png\nd,x_.png\ne,x_0.png\n");
    EXPECT_THAT(source->getData("a"), FieldsAre("x_1F.png", 0x1F, std::nullopt));
    EXPECT_THAT(source->getData("e"), FieldsAre("x_0.png", 0, std::nullopt));
    for (const char* id : {"b", "c", "d"}) {
        EXPECT_THAT(source->getData(id).error,
                    Optional(HasSubstr(std::string("CRC-32") + " of one to eight hexadecimal digits for " + id + ":")));
    }
}

TEST(FilelistSource, ASumThatIsNoNumberIsAnErrorOfItsEntryAndOnlyZeroIsUnchecked) {
    RecordedLog log;
    // Texts that are no number, or begin with one and go on, or lie outside 32 bits; the JSON values as written.
    const std::vector<std::string> wrong = {
        R"("abc")",        R"("")",           "null",      R"("0x1FFFFFFFF")", R"("0zz")",
        R"("0 1a2b3c4d")", R"("0.9")",        "0.9",       R"("0x")",          R"("0x00000000f")",
        R"("12-3")",       R"("2147483648")", R"("0x1g")", R"("-0x5")",
    };
    // Hexadecimal text is taken as a 32-bit pattern, so 0xffffffff is -1, while decimal text has
    // to fit the signed range: -2147483648 is accepted and 2147483648 is among the wrong ones.
    const std::vector<std::pair<std::string, std::int32_t>> sums = {
        {R"("-5")", -5},
        {"0", 0},
        {R"("0xffffffff")", -1},
        {R"(" 0 ")", 0},
        {R"("-2147483648")", INT32_MIN},
        {R"("0XC0FFEE")", 0xC0FFEE},
        {"1234", 1234},
    };
    std::vector<std::string> entries;
    const auto add = [&](const std::string& name, const std::string& crc) {
        // The sum goes in without added quotes, so that null, 0.9 and 1234 arrive as bare JSON
        // values.
        entries.push_back(fmt::format(R"({{"name": "{}", "url": "u", "local_name": "l", "crc32": {}}})", name, crc));
    };
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        add(fmt::format("wrong{}", i), wrong[i]);
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        add(fmt::format("sum{}", i), sums[i].first);
    }
    const auto source = make<FilelistSource>();
    source->addFiles(parseJson("[" + fmt::format("{}", fmt::join(entries, ",")) + "]"),
                     Logger::getLogger("files").get());
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        const std::string id = fmt::format("wrong{}", i);
        EXPECT_THAT(source->getData(id).error, Optional(HasSubstr("CRC32 for " + id + ":"))) << wrong[i];
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        EXPECT_THAT(source->getData(fmt::format("sum{}", i)), FieldsAre("u", sums[i].second, std::nullopt))
            << sums[i].first;
    }
    // Only the two zero sums are logged. A wrong entry logs nothing and reports its error through
    // getData.
    EXPECT_THAT(log.takeMessages(),
                ElementsAre(EndsWith("CRC32 is 0! resourceId: sum1"), EndsWith("CRC32 is 0! resourceId: sum3")));
}

TEST_F(FileCache, AnEntryWithABadSumFailsItsLoadByName) {
    storage->setSource(make<CsvSource>("trains/a.dat,a_CBF43926.dat\nbad,b_xyz.dat\n"));
    // The body is there to be fetched, so the empty request list shows that the entry's error
    // stops the load beforehand.
    server.bodies["http://main/b_xyz.dat"] = BODY;
    EXPECT_THAT(load("bad"), HasSubstr("for bad: b_xyz.dat"));
    EXPECT_THAT(server.requests, IsEmpty());
}

} // namespace

} // namespace duzeva::core
