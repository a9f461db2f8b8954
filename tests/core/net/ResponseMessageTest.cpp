/*
 * Parses response texts into messages and reads them back: the flag, the time, the data and the
 * error part. A text has to be JSON and also an envelope, and failing either surfaces as
 * JsonException. The later tests hand values of different shapes to AbstractError's static
 * functions, then carry an error value into a C++ exception and back.
 */
#include "core/net/ResponseMessage.h"

#include "core/net/AbstractError.h"
#include "core/net/IRequestMessage.h"
#include "runtime/Json.h"

#include <cmath>

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using testing::IsEmpty;
using testing::Not;

// Its toString text is what the refusal test expects to find inside the error strings.
struct BuyRequest final : IRequestMessage {
    Value variables() const override { return Value::map(); }
    std::string action() const override { return "api/do"; }
    std::string toString() const override { return "[BuyRequest]"; }
};

TEST(ResponseMessage, EveryFieldButTheFlagIsOptional) {
    // The second text spells its optional fields out as null. error() stays out of the loop
    // because a missing field gives no error part, while a null one can, as a later test shows.
    for (const char* text : {R"({"ok":false})", R"({"ok":false,"error":null,"flags":null,"_debug":null})"}) {
        const auto response = make<ResponseMessage>(text);
        EXPECT_FALSE(response->isOk());
        EXPECT_EQ(response->time(), -1);
        EXPECT_TRUE(response->data().isNull());
        EXPECT_EQ(response->rawResponseData(), text);
    }
    EXPECT_FALSE(make<ResponseMessage>(R"({"ok":false})")->error());
    EXPECT_THROW(make<ResponseMessage>("<html>Bad gateway</html>"), JsonException);
}

TEST(ResponseMessage, JsonThatIsNoEnvelopeIsAsUnreadableAsText) {
    // Objects without the flag are the answers of other routes and the status pages of what lies on the way.
    for (const char* text : {"[]", "null", "1111", R"("ok")", R"({"ok":"yes"})", R"({"ok":1})", R"({"ok":null})", "{}",
                             R"({"status":1,"message":"Saved."})", R"({"data":{"id":"3","done":true}})",
                             R"({"time":1700000000000})", R"({"ok":true,"error":"no"})", R"({"ok":true,"time":[]})",
                             R"({"ok":true,"flags":{}})", R"({"ok":true,"_debug":2})"}) {
        // These texts all parse as JSON, so the exception type alone would not tell this refusal
        // from a syntax error; the message does.
        EXPECT_THAT([&] { make<ResponseMessage>(text); },
                    testing::ThrowsMessage<JsonException>(testing::HasSubstr("no envelope")))
            << text;
    }
}

TEST(ResponseMessage, TheTimeMayComeAsNumberOrText) {
    // At this size a double still holds the half exactly, so plain equality works for both forms.
    EXPECT_EQ(make<ResponseMessage>(R"({"ok":true,"time":1700000000000.5})")->time(), 1700000000000.5);
    EXPECT_EQ(make<ResponseMessage>(R"({"ok":true,"time":"1700000000000.5"})")->time(), 1700000000000.5);
    // NaN compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(make<ResponseMessage>(R"({"ok":true,"time":"soon"})")->time()));
}

TEST(ResponseMessage, ANullErrorFieldStillMakesAnErrorPart) {
    const auto response = make<ResponseMessage>(R"({"ok":true,"error":null,"data":{"id":4}})");
    EXPECT_TRUE(response->isOk());
    EXPECT_EQ(response->data()["id"], 4);
    EXPECT_EQ(response->error()->message, std::nullopt);
    EXPECT_EQ(response->error()->code, 0);
}

TEST(ResponseMessage, ARefusalNamesItsRequest) {
    const auto response =
        make<ResponseMessage>(R"({"ok":false,"error":{"message":"No gold","code":"3005"}})", make<BuyRequest>());
    EXPECT_EQ(response->error()->toString(), "[com.quillmark.client.core.net.ErrorMessage code:'3005' "
                                             "message:'No gold' request:'[BuyRequest]']");
    EXPECT_EQ(response->error()->getError()->toString(), "[com.quillmark.client.core.net.ServerError "
                                                         "message:'No gold request: [BuyRequest]' code:'3005']");
}

TEST(AbstractError, ReadsAnyKindOfValue) {
    struct Case {
        Value error;
        int code;
        const char* text;
    };
    // A bare string, or an object without a usable message, is printed as JSON with its quotes; a
    // real message is printed plain. Where errorID is null and id is 5, the errorID that is
    // present wins and the id stays null, while name serves as the message. The code "x" counts as
    // 0, and the id text "12" gives the code 12.
    const Case cases[] = {
        {"Out of coal", 0, R"([id: null, message: "Out of coal", stackTrace: null])"},
        {Value(), 0, "[id: null, message: null, stackTrace: null]"},
        {make<ErrorObject>("No gold", 7), 7, "[id: null, message: No gold, stackTrace: null]"},
        {AbstractError::create("12", "Bad file", "at load"), 12, "[id: 12, message: Bad file, stackTrace: at load]"},
        {parseJson(R"({"errorID":null,"id":"5","name":"Late"})"), 0, "[id: null, message: Late, stackTrace: null]"},
        {parseJson(R"({"code":"x"})"), 0, R"([id: null, message: {"code":"x"}, stackTrace: null])"},
    };
    for (const auto& [error, code, text] : cases) {
        EXPECT_EQ(AbstractError::toString(error), text);
        EXPECT_EQ(AbstractError::code(error), code) << text;
    }
}

TEST(AbstractError, SurvivesBeingThrownAndReadsOtherExceptions) {
    const Value error = AbstractError::m("Out of coal");
    EXPECT_EQ(AbstractError::id(error), "0");
    EXPECT_THAT(AbstractError::getStackTrace(error).value(), Not(IsEmpty()));
    EXPECT_STREQ(ThrownError(error).what(), "Out of coal");
    // The round trip gives back an equal value, not a new error built from the what() text; a
    // foreign exception has its text to offer.
    EXPECT_EQ(AbstractError::fromException(ThrownError(error)), error);
    EXPECT_EQ(AbstractError::message(AbstractError::fromException(std::runtime_error("Disk full"))), "Disk full");
}

} // namespace
} // namespace duzeva::core
