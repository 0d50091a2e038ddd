/*
 * Checks how bridge results, handler failures and OPTIONS requests are turned into scheme
 * responses. A result, even an error, is answered with status 200, and the Shell-Response header
 * tells the page which kind it is. Failures of the handler itself carry their own status and plain
 * text. Every answer here must have the same access headers, which one helper checks.
 */
#include "bridge/core/protocol/scheme_answer.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

// Built from the byte range and not from a C string, so a zero byte inside the body is kept.
std::string body_of(const context::SchemeResponse& response)
{
    return { response.body.begin(), response.body.end() };
}

void expect_access_headers(const context::SchemeResponse& response)
{
    EXPECT_EQ(response.headers.get("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(response.headers.get("Access-Control-Expose-Headers"), "Shell-Response");
}

struct AnswerCase {
    const char* name;
    BridgeResponse response;
    std::string content_type;
    std::string shell_response;
    std::string body;
};

class SchemeAnswer : public ::testing::TestWithParam<AnswerCase> { };

TEST_P(SchemeAnswer, Is200WithTheResultsKind)
{
    context::SchemeResponse answer = scheme_answer(GetParam().response);
    // A command's error is still 200; only Shell-Response changes from ok to error.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.headers.get("Content-Type"), GetParam().content_type);
    EXPECT_EQ(answer.headers.get("Shell-Response"), GetParam().shell_response);
    EXPECT_EQ(body_of(answer), GetParam().body);
    expect_access_headers(answer);
    // Content type, Shell-Response and the two access headers make four, so an extra or repeated
    // header fails here.
    EXPECT_EQ(answer.headers.fields().size(), 4u);
}

// The bytes row gives its length of 3 explicitly, because the literal would otherwise end at the
// zero after x. The error row expects quotes around its message, as it is sent as a JSON string.
INSTANTIATE_TEST_SUITE_P(Kinds, SchemeAnswer,
    ::testing::Values(
        AnswerCase { "json", BridgeResponse::json("{\"a\":1}"), "application/json", "ok", "{\"a\":1}" },
        AnswerCase { "bytes", BridgeResponse::raw({ 'x', 0, 'y' }), "application/octet-stream", "ok",
            std::string("x\0y", 3) },
        AnswerCase { "error", BridgeResponse::error_message("Command x not found"), "application/json",
            "error", "\"Command x not found\"" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SchemeAnswer, HandlerFailuresAreTextWithTheAccessHeaders)
{
    context::SchemeResponse answer = scheme_failure(405, "only POST and OPTIONS are allowed");
    EXPECT_EQ(answer.status, 405);
    EXPECT_EQ(answer.headers.get("Content-Type"), "text/plain");
    EXPECT_EQ(body_of(answer), "only POST and OPTIONS are allowed");
    // The access headers belong on failures too, or a page of another origin could not read the
    // reason.
    expect_access_headers(answer);
}

TEST(SchemeAnswer, OptionsAllowEveryHeader)
{
    context::SchemeResponse answer = scheme_options_answer();
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.empty());
    EXPECT_EQ(answer.headers.get("Access-Control-Allow-Headers"), "*");
    expect_access_headers(answer);
}

} // namespace
} // namespace corvane::bridge
