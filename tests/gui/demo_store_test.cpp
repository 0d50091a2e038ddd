// The demo storefront (examples/demo-store) in the real shell, as a customer sees it: the About page
// shows the app's name, version, window size (following a resize) and folders; in the cart a right
// click opens the store's context menu, whose choices change the cart; outside the shell (a frame,
// which gets no bridge) the store still works and shows none of it.
//
// The demo pages hold no test code: the test store serves them with report.js and the observer
// below added to every page's head. The observer reports what the page shows each time it changes.
#include "tests/support/keyboard.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using nlohmann::json;

constexpr const char* k_observer = R"html(<script src="/report.js"></script>
<script>
(function () {
    "use strict";
    // The text of the first element matching, or null when there is none or it is hidden.
    const text = (selector) => {
        const node = document.querySelector(selector);
        return node && !node.closest("[hidden]") ? node.textContent.trim() : null;
    };
    const products = (selector) => Array.from(document.querySelectorAll(selector), (node) => node.dataset.product);
    function seen() {
        return {
            inFrame: window !== window.top,
            aboutLink: text("nav a[href='about.html']"),
            browserNote: text("[data-browser-only]"),
            appName: text("#app-name"),
            appVersion: text("#app-version"),
            windowSize: text("#window-size"),
            storeData: text("#store-data-folder"),
            downloads: text("#downloads-folder"),
            receipt: text("#receipt-path"),
            catalogue: document.querySelectorAll(".grid .card").length,
            cart: products("table.cart tr[data-product]"),
            saved: products(".saved [data-product]"),
            giftWrap: text("#gift-wrap"),
            rows: Array.from(document.querySelectorAll("table.cart tr[data-product]"), (row) => {
                const box = row.getBoundingClientRect();
                return { product: row.dataset.product, x: Math.round(box.left + box.width / 2),
                         y: Math.round(box.top + box.height / 2) };
            }),
            viewportHeight: window.innerHeight,
        };
    }
    let last = "";
    function report() {
        const now = seen();
        const text = JSON.stringify(now);
        if (text !== last) {
            last = text;
            window.corvaneReport("shown", now);
        }
    }
    document.addEventListener("DOMContentLoaded", () => {
        new MutationObserver(report).observe(document.documentElement,
            { subtree: true, childList: true, characterData: true, attributes: true });
        window.addEventListener("resize", report);
        report();
    });
})();
</script>
)html";

// The menu's items from the top, as the keyboard reaches them (the separator is skipped).
const std::vector<std::string> k_remove_item { "Down", "Return" };
const std::vector<std::string> k_save_for_later { "Down", "Down", "Return" };
const std::vector<std::string> k_gift_wrap { "Down", "Down", "Down", "Return" };

// How far a menu opened at the pointer may sit from it (GTK's menu border and rounding).
constexpr int k_pointer_slack = 8;

class DemoStoreTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The customer's desktop names a downloads folder, as xdg-user-dirs does.
        std::filesystem::create_directories(home() / ".config");
        std::ofstream(home() / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
        store().serve_directory(demo_store_directory(), k_observer);
    }

    // Starts the shell on `path` of the demo store, arriving with `cookie` ("name=value") if given.
    void start_on(std::string path, std::string cookie = {})
    {
        store().add_handler("/", [path, cookie](const StoreRequest&) {
            auto response = StoreResponse::redirect(path);
            if (!cookie.empty())
                response.headers.emplace_back("Set-Cookie", cookie + "; Path=/; SameSite=Lax");
            return response;
        });
        m_shell = launch();
        ASSERT_NE(m_shell, nullptr);
        auto window = window_of(*m_shell);
        ASSERT_TRUE(window.has_value());
        m_window = *window;
    }

    // The first report of what a page shows that `matches`; empty (and a failed test) when none
    // comes, with the last thing the page showed.
    std::optional<Report> shown(std::string_view what, const ReportPredicate& matches)
    {
        auto report = store().wait_for_report([&](const Report& candidate) {
            return report_text(candidate, "kind") == "shown" && matches(candidate);
        });
        if (!report) {
            std::string last = "nothing";
            for (const auto& candidate : store().reports()) {
                if (report_text(candidate, "kind") == "shown")
                    last = candidate.dump();
            }
            ADD_FAILURE() << "the page never showed " << what << "; last shown: " << last
                          << output_of(*m_shell);
        }
        return report;
    }

    std::optional<Report> cart_shown(const json& cart, const json& saved = json::array())
    {
        return shown("cart " + cart.dump() + ", saved " + saved.dump(),
            [&](const Report& r) { return r["cart"] == cart && r["saved"] == saved; });
    }

    // Right-clicks the cart's row of `product` (as last shown) and chooses an item of the menu
    // that opens with `keys`.
    void choose_on_row(const Report& page, std::string_view product, const std::vector<std::string>& keys)
    {
        auto geometry = display()->geometry(m_window);
        ASSERT_TRUE(geometry.has_value());
        // The web view fills the window below the menu bar.
        const int top = static_cast<int>(geometry->height) - page["viewportHeight"].get<int>();
        const json* row = nullptr;
        for (const auto& candidate : page["rows"]) {
            if (candidate["product"] == product)
                row = &candidate;
        }
        ASSERT_NE(row, nullptr) << "no cart row for " << product << ": " << page.dump();

        // A menu still closing from the last choice is not the one this click opens.
        ASSERT_TRUE(wait_until([&] { return display()->popups_of(m_shell->pid()).empty(); }, k_wait_bound));
        const int x = (*row)["x"].get<int>();
        const int y = top + (*row)["y"].get<int>();
        ASSERT_TRUE(display()->click(m_window, x, y, 3));
        std::vector<XWindowId> popups;
        ASSERT_TRUE(wait_until(
            [&] {
                popups = display()->popups_of(m_shell->pid());
                return !popups.empty();
            },
            k_wait_bound))
            << "no menu opened on a right click in the cart" << output_of(*m_shell);
        // At the pointer: the menu's corner is where the customer clicked.
        auto menu = display()->geometry(popups.front());
        ASSERT_TRUE(menu.has_value());
        EXPECT_NEAR(menu->x, geometry->x + x, k_pointer_slack);
        EXPECT_NEAR(menu->y, geometry->y + y, k_pointer_slack);
        ASSERT_TRUE(type_keys(keys));
    }

    ShellProcess* m_shell = nullptr;
    XWindowId m_window = 0;
};

// The cart as a customer arrives with it: a tote bag, two mugs and the candles.
const std::string k_cart_cookie
    = "corvane_demo_cart=%7B%22tote%22%3A1%2C%22mug%22%3A2%2C%22candles%22%3A1%7D";

TEST_F(DemoStoreTest, AboutPageShowsTheAppItsFoldersAndTheWindowSizeAsItChanges)
{
    ASSERT_NO_FATAL_FAILURE(start_on("/about.html"));
    auto geometry = display()->geometry(m_window);
    ASSERT_TRUE(geometry.has_value());
    const std::string initial_size
        = std::to_string(geometry->width) + " × " + std::to_string(geometry->height) + " pixels";
    auto about = shown("the app and its window size", [&](const Report& r) {
        return r["appVersion"] != "" && r["receipt"] != "…" && r["windowSize"] == initial_size;
    });
    ASSERT_TRUE(about.has_value());
    EXPECT_EQ((*about)["appName"], "Corvane E-Commerce");
    EXPECT_EQ((*about)["appVersion"], "version 1.0.3");
    EXPECT_EQ((*about)["storeData"], (home() / ".local/share/com.corvane.ecommerce").string());
    EXPECT_EQ((*about)["downloads"], (home() / "Downloads").string());
    EXPECT_EQ((*about)["receipt"], (home() / "Downloads/Corvane/receipt-1042.pdf").string());
    EXPECT_EQ((*about)["aboutLink"], "About this app");
    EXPECT_EQ((*about)["browserNote"], nullptr);

    ASSERT_TRUE(display()->resize(m_window, 900, 700));
    EXPECT_TRUE(
        shown("the new window size", [](const Report& r) { return r["windowSize"] == "900 × 700 pixels"; }));
}

TEST_F(DemoStoreTest, CartContextMenuRemovesAnItemAndSavesOneForLater)
{
    ASSERT_NO_FATAL_FAILURE(start_on("/cart.html", k_cart_cookie));
    auto page = cart_shown({ "tote", "mug", "candles" });
    ASSERT_TRUE(page.has_value());

    ASSERT_NO_FATAL_FAILURE(choose_on_row(*page, "mug", k_remove_item));
    page = cart_shown({ "tote", "candles" });
    ASSERT_TRUE(page.has_value());

    ASSERT_NO_FATAL_FAILURE(choose_on_row(*page, "tote", k_save_for_later));
    page = cart_shown({ "candles" }, { "tote" });
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ((*page)["giftWrap"], nullptr);
}

TEST_F(DemoStoreTest, CartContextMenuGiftWrapShowsTheCheckItemsState)
{
    ASSERT_NO_FATAL_FAILURE(start_on("/cart.html", k_cart_cookie));
    auto page = cart_shown({ "tote", "mug", "candles" });
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ((*page)["giftWrap"], nullptr);

    // Ticked, then cleared again: the page shows what the menu's check item holds each time, and
    // the cart stays as it was.
    const json cart { "tote", "mug", "candles" };
    ASSERT_NO_FATAL_FAILURE(choose_on_row(*page, "candles", k_gift_wrap));
    page = shown("the order gift wrapped", [&](const Report& r) {
        return r["cart"] == cart && r["giftWrap"] == "Gift wrapped, free of charge";
    });
    ASSERT_TRUE(page.has_value());

    ASSERT_NO_FATAL_FAILURE(choose_on_row(*page, "tote", k_gift_wrap));
    EXPECT_TRUE(shown("the order without gift wrap",
        [&](const Report& r) { return r["cart"] == cart && r["giftWrap"] == nullptr; }));
}

TEST_F(DemoStoreTest, WithoutTheBridgeTheStoreWorksAndShowsNoShellExtras)
{
    // Frames get no bridge: the pages in them are as in an ordinary browser.
    StoreResponse frames;
    frames.body = R"html(<!doctype html><html><head><meta charset="utf-8"><title>frames</title></head><body>
<iframe src="/index.html" width="800" height="400"></iframe>
<iframe src="/about.html" width="800" height="400"></iframe>
</body></html>)html";
    store().add_handler("/", [frames](const StoreRequest&) { return frames; });
    m_shell = launch();
    ASSERT_NE(m_shell, nullptr);

    auto shop = shown("the catalogue in a frame",
        [](const Report& r) { return report_text(r, "path") == "/index.html" && r["catalogue"] == 6; });
    ASSERT_TRUE(shop.has_value());
    EXPECT_EQ((*shop)["inFrame"], true);
    EXPECT_EQ((*shop)["internals"], "undefined");
    EXPECT_EQ((*shop)["aboutLink"], nullptr);

    auto about = shown("the About page in a frame", [](const Report& r) {
        return report_text(r, "path") == "/about.html" && r["browserNote"] != nullptr;
    });
    ASSERT_TRUE(about.has_value());
    EXPECT_EQ((*about)["appName"], nullptr);
    EXPECT_EQ((*about)["windowSize"], nullptr);
    EXPECT_EQ((*about)["aboutLink"], nullptr);
}

} // namespace
} // namespace corvane::testing
