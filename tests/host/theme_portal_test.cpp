#include "host/window/desktop_theme_query.hpp"
#include "host/window/theme_portal.hpp"
#include "tests/host/portal_bus.hpp"

#include <future>

namespace corvane::host {
namespace {

using corvane::testing::PortalBus;

TEST(ThemeFromValue, OneIsDarkAnythingElseLight)
{
    // Each value arrives with a floating reference. Sinking it makes it ours, so the smart pointer
    // can free it after the conversion.
    auto theme_of = [](GVariant* value) {
        context::GVariantPtr owned(g_variant_ref_sink(value));
        return theme_portal::theme_from_value(owned.get());
    };
    EXPECT_EQ(theme_of(g_variant_new_uint32(1)), context::Theme::Dark);
    EXPECT_EQ(theme_of(g_variant_new_uint32(0)), context::Theme::Light);
    EXPECT_EQ(theme_of(g_variant_new_uint32(2)), context::Theme::Light);
    // The portal's Read wraps the value in one more variant.
    EXPECT_EQ(theme_of(g_variant_new_variant(g_variant_new_variant(g_variant_new_uint32(1)))),
        context::Theme::Dark);
    // The type counts as well as the content: a string "1" is not the number 1. A wrong type or no
    // value at all gives light.
    EXPECT_EQ(theme_of(g_variant_new_string("1")), context::Theme::Light);
    EXPECT_EQ(theme_portal::theme_from_value(nullptr), context::Theme::Light);
}

TEST_F(PortalBus, ColourSchemeOneReadsAsDark)
{
    start_portal(1);
    EXPECT_EQ(theme_portal::read(m_client.get()), context::Theme::Dark);
}

TEST_F(PortalBus, ColourSchemeTwoReadsAsLight)
{
    start_portal(2);
    EXPECT_EQ(theme_portal::read(m_client.get()), context::Theme::Light);
}

TEST_F(PortalBus, NoPortalOnTheBusGivesNothing)
{
    // No service directory was added to the bus, so nothing can be started under the portal's
    // name. The result is empty and not Light, so a caller can tell a missing portal from a light
    // one.
    EXPECT_EQ(theme_portal::read(m_client.get()), std::nullopt);
}

// The query asks on a thread of its own: starting it waits for nothing, and its answer comes once
// the portal gives it, to what was waiting for it and to whoever asks afterwards.
TEST_F(PortalBus, AQueryStartsWithoutWaitingForThePortalAndAnswersWhenItDoes)
{
    start_portal(1, /*held=*/true);
    std::promise<DesktopThemeQuery::Answer> told;
    auto query = DesktopThemeQuery::start(
        m_client.get(), [&told](const DesktopThemeQuery::Answer& answer) { told.set_value(answer); });
    wait_for_held_read();
    EXPECT_EQ(query->answer(), std::nullopt);

    std::promise<DesktopThemeQuery::Answer> later;
    query->when_answered([&later](const DesktopThemeQuery::Answer& answer) { later.set_value(answer); });
    release_answers();
    EXPECT_EQ(told.get_future().get(), context::Theme::Dark);
    EXPECT_EQ(later.get_future().get(), context::Theme::Dark);
    EXPECT_EQ(query->answer(), std::optional<DesktopThemeQuery::Answer>(context::Theme::Dark));

    // Asked once the answer is in, the task runs at once, on the asking thread.
    std::optional<DesktopThemeQuery::Answer> at_once;
    query->when_answered([&at_once](const DesktopThemeQuery::Answer& answer) { at_once = answer; });
    EXPECT_EQ(at_once, std::optional<DesktopThemeQuery::Answer>(context::Theme::Dark));
}

TEST_F(PortalBus, AQueryWithoutAPortalAnswersNothing)
{
    std::promise<DesktopThemeQuery::Answer> told;
    auto query = DesktopThemeQuery::start(
        m_client.get(), [&told](const DesktopThemeQuery::Answer& answer) { told.set_value(answer); });
    EXPECT_EQ(told.get_future().get(), std::nullopt);
    EXPECT_EQ(query->answer(), std::make_optional<DesktopThemeQuery::Answer>(std::nullopt));
}

} // namespace
} // namespace corvane::host
