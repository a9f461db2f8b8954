/*
 * Checks that three facades refuse a second set of factories until they are reset, and that URL
 * parameters are percent-encoded.
 */
#include "core/platform/GetUrlUtil.h"
#include "core/platform/HttpRequest.h"
#include "core/platform/Image.h"
#include "core/platform/PersistentStorage.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

class Facades : public testing::Test {
protected:
    // What init installs is static and outlasts a test, so it is reset on both sides.
    Facades() { uninstall(); }
    ~Facades() override { uninstall(); }

    static void uninstall() {
        HttpRequest::reset();
        Image::reset();
        PersistentStorage::reset();
    }
};

TEST_F(Facades, RefuseASecondInstallationUntilReset) {
    // Generic parameters let one lambda stand in for factories of different signatures.
    const auto factory = [](const auto&...) { return nullptr; };
    const std::pair<std::string, std::function<void()>> installers[] = {
        {"HttpRequest", [&] { HttpRequest::init(factory); }},
        {"Image", [&] { Image::init(factory, factory); }},
        {"PersistentStorage", [&] { PersistentStorage::init(factory); }},
    };
    for (const auto& [name, install] : installers) {
        install();
        EXPECT_THAT(install, ThrowsMessage<Exception>(StrEq(name + " already initialized!")));
        uninstall();
        EXPECT_NO_THROW(install());
    }
}

TEST(GetUrlUtil, EncodesAllButTheUnreservedCharacters) {
    EXPECT_EQ(GetUrlUtil::createUrlParamString({}), "");
    // é is two UTF-8 bytes, hence the two escapes %C3%A9; a space becomes %20, not a plus sign.
    EXPECT_EQ(GetUrlUtil::createUrlParamString({{"a b", "x&y"}, {"-_.~", "é+="}}), "a%20b=x%26y&-_.~=%C3%A9%2B%3D");
}

} // namespace
} // namespace duzeva::core
