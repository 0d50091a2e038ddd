/*
 * Checks which links stay in the web view and which go to the desktop's programs, judged by the
 * scheme and the list of schemes registered on the view. A table runs each scheme against one
 * fixed list, and a separate test changes the list to show that it matters.
 */
#include "host/policies/link_destination.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

struct SchemeCase {
    const char* scheme;
    LinkDestination expected;
};

class LinkDestinationTest : public ::testing::TestWithParam<SchemeCase> { };

// The custom schemes a shell web view registers.
const std::vector<std::string> k_own_schemes { "app", "ipc" };

TEST_P(LinkDestinationTest, Decides)
{
    const SchemeCase& link = GetParam();
    EXPECT_EQ(link_destination(link.scheme, k_own_schemes), link.expected) << link.scheme;
}

// The last row guards against matching by prefix: "httpx" begins with "http" but is a different
// scheme, so it goes to the desktop.
INSTANTIATE_TEST_SUITE_P(Schemes, LinkDestinationTest,
    ::testing::Values(
        // What WebKit shows, and the shell's own schemes.
        SchemeCase { "http", LinkDestination::WebView }, SchemeCase { "https", LinkDestination::WebView },
        SchemeCase { "about", LinkDestination::WebView }, SchemeCase { "data", LinkDestination::WebView },
        SchemeCase { "blob", LinkDestination::WebView }, SchemeCase { "file", LinkDestination::WebView },
        SchemeCase { "javascript", LinkDestination::WebView },
        SchemeCase { "resource", LinkDestination::WebView },
        SchemeCase { "webkit-pdfjs-viewer", LinkDestination::WebView },
        SchemeCase { "app", LinkDestination::WebView }, SchemeCase { "ipc", LinkDestination::WebView },
        // What only the desktop's programs take.
        SchemeCase { "mailto", LinkDestination::Desktop }, SchemeCase { "tel", LinkDestination::Desktop },
        SchemeCase { "sms", LinkDestination::Desktop }, SchemeCase { "callto", LinkDestination::Desktop },
        SchemeCase { "geo", LinkDestination::Desktop }, SchemeCase { "magnet", LinkDestination::Desktop },
        SchemeCase { "ftp", LinkDestination::Desktop }, SchemeCase { "httpx", LinkDestination::Desktop }));

TEST(LinkDestination, OnlyTheSchemesRegisteredOnTheViewCountAsItsOwn)
{
    // The table sends "app" to the web view only because its list holds it. With an empty list the
    // same scheme goes to the desktop, so no shell scheme may be built into the decision.
    EXPECT_EQ(link_destination("app", {}), LinkDestination::Desktop);
    const std::vector<std::string> store_scheme { "corvane-store" };
    EXPECT_EQ(link_destination("corvane-store", store_scheme), LinkDestination::WebView);
}

} // namespace
} // namespace corvane::host
