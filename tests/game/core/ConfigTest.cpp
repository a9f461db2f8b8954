/*
 * Checks values that Config and ConfigLogic derive from the platform and the environment. Those
 * inputs are static and shared by the whole process, so the fixture saves them and puts them back.
 */
#include "game/core/Config.h"

#include "game/core/ConfigLogic.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

class ConfigTest : public testing::Test {
protected:
    // The saved copies are taken when the fixture is built, before the test body changes anything.
    // Restoring in the destructor also works after a failed assertion.
    ~ConfigTest() override {
        Config::PLATFORM = _platform;
        Config::ENVIRONMENT = _environment;
        Config::LOG_HOST_PRODUCTION = _productionHost;
        Config::LOG_HOST_DEVELOPMENT = _developmentHost;
    }

private:
    const std::string _platform = Config::PLATFORM;
    const std::string _environment = Config::ENVIRONMENT;
    const std::string _productionHost = Config::LOG_HOST_PRODUCTION;
    const std::string _developmentHost = Config::LOG_HOST_DEVELOPMENT;
};

// "editor" and "browser" share the store bit 1, yet only "browser" gets the taller bar, so the
// height cannot be derived from the bit.
TEST_F(ConfigTest, ThePlatformChoosesTheStoreAndTheButtonBar) {
    const struct {
        const char* platform;
        int storeBit;
        double barHeight;
    } cases[] = {{"editor", 1, 187.0625}, {"browser", 1, 302},      {"ios", 4, 187.0625},
                 {"google", 8, 187.0625}, {"amazon", 16, 187.0625}, {"samsung", 64, 187.0625}};
    for (const auto& [platform, storeBit, barHeight] : cases) {
        Config::PLATFORM = platform;
        EXPECT_EQ(Config::PRODUCT_PLATFORM(), storeBit) << platform;
        EXPECT_DOUBLE_EQ(ConfigLogic::getButtonBarHeight(1), barHeight) << platform;
    }
}

TEST_F(ConfigTest, TheEnvironmentChoosesWhereLogsGo) {
    // One host ends with a slash and the other does not; both must give exactly one slash before
    // the path.
    Config::LOG_HOST_PRODUCTION = "https://logs.example";
    Config::LOG_HOST_DEVELOPMENT = "https://dev.example/";
    const std::pair<const char*, const char*> cases[] = {{"live", "https://logs.example/applogs/qvl/"},
                                                         {"staging", "https://logs.example/applogs/qvl/"},
                                                         {"dev", "https://dev.example/applogs/qvl-dev/"},
                                                         {"test", "https://dev.example/applogs/qvl-test/"}};
    for (const auto& [environment, url] : cases) {
        Config::ENVIRONMENT = environment;
        EXPECT_EQ(Config::LOGSTASH_URL(), url);
    }

    // The loop leaves the environment at "test", so the collector replaces the host used there.
    Config::setLogCollector("");
    EXPECT_EQ(Config::LOGSTASH_URL(), "");
}

} // namespace
} // namespace duzeva::game
