/*
 * Checks the rule for labels, first on single strings through is_valid_label, then through
 * validate_new_labels, which takes a window label and a web view label and also refuses those the
 * manager already holds.
 */
#include "host/shell_manager.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"
#include "host/window/label_validation.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// Expected word for word for a malformed window label and a malformed web view label alike.
constexpr const char* k_invalid
    = "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";

TEST(LabelValidation, AcceptsLettersDigitsAndTheFourMarks)
{
    for (const char* label : { "main", "Main2", "a-b", "a/b", "a:b", "a_b", "0", "x-/:_9" })
        EXPECT_TRUE(is_valid_label(label)) << label;
}

TEST(LabelValidation, RefusesEverythingElse)
{
    // The empty label is refused as well, and é shows that a letter outside ASCII does not count
    // as alphanumeric.
    for (const char* label : { "", "main window", "a.b", "a\\b", "a#b", "é", "a\nb", "tab\t", "semi;colon" })
        EXPECT_FALSE(is_valid_label(label)) << label;
}

// googletest builds a new fixture object for each test, so each starts with a manager that holds
// no labels.
class NewLabels : public ::testing::Test {
protected:
    std::shared_ptr<ShellManager> m_manager = std::make_shared<ShellManager>(nullptr, LoopProxy {}, nullptr);
};

TEST_F(NewLabels, FreeWellFormedLabelsPass)
{
    // Using one text for both labels is no clash, since a window and a web view may share a name.
    EXPECT_TRUE(validate_new_labels(*m_manager, "main", "main").has_value());
}

TEST_F(NewLabels, AMalformedLabelFailsWithTheLabelRule)
{
    auto window = validate_new_labels(*m_manager, "main window", "main");
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().message, k_invalid);
    // The window label is well formed this time, so the failure can come only from the web view's.
    auto webview = validate_new_labels(*m_manager, "main", "web.view");
    ASSERT_FALSE(webview.has_value());
    EXPECT_EQ(webview.error().message, k_invalid);
}

TEST_F(NewLabels, TakenLabelsNameTheirKind)
{
    ASSERT_TRUE(m_manager->add_window(std::make_shared<HostWindow>("main", 1), "main").has_value());
    auto window = validate_new_labels(*m_manager, "main", "other");
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().message, "a window with label `main` already exists");

    ASSERT_TRUE(m_manager->add_webview(std::make_shared<HostWebView>("view", "main", 1, LoopProxy {}), "view")
                    .has_value());
    // "second" is free although "main" is now taken, which leaves the web view label as the one
    // cause of failure.
    auto webview = validate_new_labels(*m_manager, "second", "view");
    ASSERT_FALSE(webview.has_value());
    EXPECT_EQ(webview.error().message, "a webview with label `view` already exists");
}

} // namespace
} // namespace corvane::host
