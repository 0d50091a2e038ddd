// What the window factory gives the main window beyond its size: the compiled icon, the fixed
// window.ipc object in every page, and the local asset scheme answered through the custom-scheme
// transport.
#include "tests/support/shell_test.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

// A page reporting what it finds of the shell before any bridge script matters.
constexpr const char* k_probe_page = R"(<!doctype html>
<html><head><title>probe</title><script src="/report.js"></script></head>
<body><script>
(function () {
  var ipc = window.ipc;
  var replaced = false;
  try { window.ipc = {}; replaced = window.ipc !== ipc; } catch (e) { replaced = false; }
  var probe = {
    ipcType: typeof ipc,
    ipcFrozen: Object.isFrozen(ipc),
    postMessageType: ipc ? typeof ipc.postMessage : "missing",
    ipcReplaced: replaced
  };
  fetch("app://localhost/shop/?q=1#top").then(function (response) {
    return response.text().then(function (body) {
      probe.status = response.status;
      probe.contentType = response.headers.get("content-type");
      probe.body = body;
      window.corvaneReport("probe", probe);
    });
  }).catch(function (error) {
    probe.fetchError = String(error);
    window.corvaneReport("probe", probe);
  });
})();
</script></body></html>)";

class WindowCreationTest : public ShellTest {
protected:
    void serve_probe_at(std::string path)
    {
        store().add_handler(std::move(path), [](const StoreRequest&) {
            StoreResponse response;
            response.body = k_probe_page;
            return response;
        });
    }

    // Starts the shell and waits for the probe page at `path` to report.
    std::optional<Report> launch_and_probe(std::string_view path)
    {
        ShellProcess* shell = launch();
        if (!shell)
            return std::nullopt;
        auto probe = store().wait_for_report("probe", path);
        if (!probe)
            ADD_FAILURE() << "no probe report from " << path << output_of(*shell);
        return probe;
    }
};

TEST_F(WindowCreationTest, WindowShowsTheCompiled32By32Icon)
{
    ShellProcess* shell = launch();
    ASSERT_NE(shell, nullptr);
    auto window = window_of(*shell);
    ASSERT_TRUE(window.has_value());

    ASSERT_NE(display(), nullptr);
    const std::vector<std::uint32_t> property = display()->icon(*window);
    const std::vector<std::uint32_t> expected = default_icon_cardinals();
    ASSERT_EQ(property.size(), 2u + 32u * 32u) << output_of(*shell);
    EXPECT_EQ(property[0], 32u);
    EXPECT_EQ(property[1], 32u);
    EXPECT_TRUE(property == expected) << "the window's icon pixels are not the compiled icon's";
}

TEST_F(WindowCreationTest, PagesGetAFrozenIpcObjectAndTheAssetSchemeAnswers)
{
    serve_probe_at("/");
    auto probe = launch_and_probe("/");
    ASSERT_TRUE(probe.has_value());

    EXPECT_EQ(report_text(*probe, "ipcType"), "object");
    EXPECT_EQ((*probe)["ipcFrozen"], true);
    EXPECT_EQ(report_text(*probe, "postMessageType"), "function");
    EXPECT_EQ((*probe)["ipcReplaced"], false);

    // The asset table of this build is empty: every asset request is answered "not found". The
    // answer is cross-origin for the page, so it only reaches the script because its
    // Access-Control-Allow-Origin names the page's origin (a header the page itself cannot read).
    ASSERT_FALSE(probe->contains("fetchError")) << report_text(*probe, "fetchError");
    EXPECT_EQ((*probe)["status"], 500);
    EXPECT_EQ(report_text(*probe, "contentType"), "text/plain");
    EXPECT_EQ(report_text(*probe, "body"), "asset not found: shop");
}

TEST_F(WindowCreationTest, AssetAnswersAreOnlyForTheWindowsOwnOrigin)
{
    // The window's origin is the store's; a page of another origin in the same web view gets the
    // answer too, but its Access-Control-Allow-Origin does not name that page, so the fetch fails.
    store().add_handler("/",
        [](const StoreRequest&) { return StoreResponse::redirect(TestStore::other_origin("probe.html")); });
    serve_probe_at("/probe.html");
    auto probe = launch_and_probe("/probe.html");
    ASSERT_TRUE(probe.has_value());
    std::string other_origin = TestStore::other_origin();
    other_origin.pop_back();
    ASSERT_EQ(report_text(*probe, "origin"), other_origin);
    EXPECT_TRUE(probe->contains("fetchError"));
    EXPECT_FALSE(probe->contains("status"));
}

} // namespace
} // namespace corvane::testing
