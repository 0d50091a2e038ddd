#include "bridge/core/protocol/media_type.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace corvane::bridge {
namespace {

struct MediaCase {
    const char* value;
    std::optional<std::string> essence;
};

class MediaTypeEssence : public ::testing::TestWithParam<MediaCase> { };

TEST_P(MediaTypeEssence, OfAContentTypeValue)
{
    EXPECT_EQ(media_type_essence(GetParam().value), GetParam().essence);
}

// Semicolons and escaped quotes inside a quoted parameter do not end it. A bare trailing semicolon
// is accepted, but a parameter without a value or with an open quote voids the whole value, even
// though "a/b" in front of it is well formed.
INSTANTIATE_TEST_SUITE_P(Table, MediaTypeEssence,
    ::testing::Values(MediaCase { "application/json", "application/json" },
        MediaCase { " Application/JSON ", "application/json" },
        MediaCase { "application/json;charset=utf-8", "application/json" },
        MediaCase { "text/plain; charset=\"a;b\\\"c\"; x=y", "text/plain" }, MediaCase { "a/b;", "a/b" },
        MediaCase { "json", std::nullopt }, MediaCase { "", std::nullopt },
        MediaCase { "/json", std::nullopt }, MediaCase { "application/", std::nullopt },
        MediaCase { "a/b c", std::nullopt }, MediaCase { "a/b; c", std::nullopt },
        MediaCase { "a/b; c=", std::nullopt }, MediaCase { "a/b; c=\"open", std::nullopt },
        MediaCase { "a b/c", std::nullopt }));

} // namespace
} // namespace corvane::bridge
