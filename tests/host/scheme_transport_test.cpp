/*
 * Checks, with no web view running, the two conversions at the edges of the transport:
 * make_scheme_request turns a URI, method, header list and body into a request or an error, and
 * response_content_type picks the content type out of a response's headers. The refusals and the
 * content types are tables run through parameterised tests, one test per row.
 */
#include "host/web/scheme_transport.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// Each refused row must give this same text, so the message does not tell which part of the
// request was bad.
constexpr const char* k_could_not_create = "Internal server error: could not create request.";

TEST(SchemeRequestBuilding, KeepsWhatWebKitReports)
{
    auto request = make_scheme_request("ipc://localhost/plugin%3Awindow%7Ctitle", "POST",
        { { "Content-Type", "application/json" }, { "Shell-Callback", "12" } }, { '{', '}' });
    ASSERT_TRUE(request.has_value()) << request.error().message;
    // The escapes %3A and %7C must come through undecoded.
    EXPECT_EQ(request->uri, "ipc://localhost/plugin%3Awindow%7Ctitle");
    EXPECT_EQ(request->method, "POST");
    // The header was given as "Shell-Callback": the lookup ignores case.
    EXPECT_EQ(request->headers.get("shell-callback"), "12");
    EXPECT_EQ(request->headers.fields().size(), 2u);
    EXPECT_EQ(request->body, (std::vector<std::uint8_t> { '{', '}' }));
}

TEST(SchemeRequestBuilding, MethodDefaultsToGet)
{
    // A missing method becomes GET, but an empty one is refused, as the EmptyMethod row below
    // shows.
    auto request = make_scheme_request("app://localhost/", std::nullopt, {}, {});
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->method, "GET");
    EXPECT_TRUE(request->body.empty());
}

// The name becomes the suffix of the generated test's name, so it must be unique within the table
// and made of letters and digits.
struct BadRequest {
    const char* name;
    std::string uri;
    std::optional<std::string> method;
    std::vector<std::pair<std::string, std::string>> headers;
};

class SchemeRequestRefusal : public ::testing::TestWithParam<BadRequest> { };

TEST_P(SchemeRequestRefusal, FailsWithTheFixedText)
{
    const BadRequest& bad = GetParam();
    auto request = make_scheme_request(bad.uri, bad.method, bad.headers, {});
    ASSERT_FALSE(request.has_value());
    EXPECT_EQ(request.error().message, k_could_not_create);
}

// The NUL row gives its length, 3, because a string built from the bare literal would end at the
// NUL and hold just "a", a valid value.
INSTANTIATE_TEST_SUITE_P(Table, SchemeRequestRefusal,
    ::testing::Values(BadRequest { "RelativeUri", "/no/scheme", std::nullopt, {} },
        BadRequest { "EmptyUri", "", std::nullopt, {} },
        BadRequest { "MethodWithSpace", "app://localhost/", "GE T", {} },
        BadRequest { "EmptyMethod", "app://localhost/", "", {} },
        BadRequest { "HeaderNameWithColon", "app://localhost/", std::nullopt, { { "Bad:Name", "v" } } },
        BadRequest { "EmptyHeaderName", "app://localhost/", std::nullopt, { { "", "v" } } },
        BadRequest {
            "HeaderValueWithNewline", "app://localhost/", std::nullopt, { { "X-A", "one\r\ntwo" } } },
        BadRequest {
            "HeaderValueWithNul", "app://localhost/", std::nullopt, { { "X-A", std::string("a\0b", 3) } } }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct ContentTypeCase {
    const char* name;
    std::optional<std::string> header;
    std::optional<std::string> expected;
};

class ResponseContentType : public ::testing::TestWithParam<ContentTypeCase> { };

TEST_P(ResponseContentType, IsSetOnlyForPrintableAscii)
{
    const ContentTypeCase& c = GetParam();
    context::HttpHeaders headers;
    headers.append("Access-Control-Allow-Origin", "https://store.example");
    // Absent adds no header while Empty adds one with no text; both must give nullopt. The
    // lower-case name also shows that the lookup ignores case.
    if (c.header)
        headers.append("content-type", *c.header);
    EXPECT_EQ(response_content_type(headers), c.expected);
}

// The rejected bytes lie just outside or beyond printable ASCII: 0x01 below the space, 0x7f right
// after '~', and 0xc3 0xa4 above 0x7f. The space in the charset row is accepted.
INSTANTIATE_TEST_SUITE_P(Table, ResponseContentType,
    ::testing::Values(ContentTypeCase { "Absent", std::nullopt, std::nullopt },
        ContentTypeCase { "Plain", "text/plain", "text/plain" },
        ContentTypeCase { "WithParameter", "text/html; charset=utf-8", "text/html; charset=utf-8" },
        ContentTypeCase { "Empty", "", std::nullopt },
        ContentTypeCase { "ControlCharacter", "text/plain\x01", std::nullopt },
        ContentTypeCase { "Delete", "text/\x7fplain", std::nullopt },
        ContentTypeCase { "NonAscii", "text/pl\xc3\xa4in", std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

} // namespace
} // namespace corvane::host
