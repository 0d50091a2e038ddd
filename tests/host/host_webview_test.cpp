#include "host/loop/ui_thread.hpp"
#include "host/web/host_webview.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// Scripts wait for a first load commit that may never come (a page that never loads): the queue
// is bounded, so a web view stuck before its first page cannot grow without end.
TEST(HostWebViewScripts, TheQueueBeforeTheFirstCommitIsBounded)
{
    record_ui_thread();
    auto webview = std::make_shared<HostWebView>("main", "main", 1, LoopProxy {});
    for (std::size_t i = 0; i < HostWebView::k_pending_script_limit; ++i)
        ASSERT_TRUE(webview->evaluate_script("void 0")) << i;
    EXPECT_FALSE(webview->evaluate_script("void 'one too many'"));
    // After the commit the queue is gone and scripts are taken again.
    webview->flush_pending_scripts();
    EXPECT_TRUE(webview->evaluate_script("void 'after'"));
}

} // namespace
} // namespace corvane::host
