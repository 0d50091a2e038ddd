/*
 * Checks that automatic menu ids are decimal numbers from 1 upward and that items, submenus and
 * menus all draw them from one counter for the whole process. The first test owns its counter and
 * can name exact values. The others draw from the process counter, which earlier tests may already
 * have advanced, so they compare ids only with each other.
 */
#include "host/menu/menu_id_counter.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_submenu.hpp"

#include <charconv>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace corvane::host {
namespace {

// The value of a canonical decimal id ("12", never "012" or "+12"); fails the test otherwise.
std::uint64_t decimal_value(const std::string& id)
{
    // EXPECT_ does not leave the helper, and from_chars does not touch value when it fails, so an
    // id that is no number returns 0.
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    EXPECT_EQ(error, std::errc()) << id;
    // from_chars stops at the first character that is no digit: "12a" would give 12 without an
    // error but end one character early.
    EXPECT_EQ(end, id.data() + id.size()) << id;
    // Catches leading zeros, which parse without complaint: "012" gives 12, which prints as "12".
    EXPECT_EQ(std::to_string(value), id);
    return value;
}

TEST(MenuIdCounterTest, StartsAtOneAndCountsInDecimal)
{
    MenuIdCounter counter;
    std::vector<std::string> ids;
    // Eleven draws go past 9, so the last id shows that the text is decimal and can have two
    // digits.
    for (int i = 0; i < 11; ++i)
        ids.push_back(counter.next());
    EXPECT_EQ(ids.front(), "1");
    EXPECT_EQ(ids[1], "2");
    EXPECT_EQ(ids.back(), "11");
}

TEST(MenuIdCounterTest, EntriesMadeOnSeveralThreadsNeverShareAnId)
{
    // Page commands build menus on the workers: items, submenus and menus made at the same time on
    // several threads draw from the one process counter and must all differ.
    constexpr int threads = 4;
    constexpr int entries = 300;
    // Has its full size before a thread starts, so the references to its elements stay valid and
    // each thread fills its own list without a lock.
    std::vector<std::vector<std::string>> drawn(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&mine = drawn[t]] {
            for (int i = 0; i < entries; ++i) {
                auto item = ShellMenuItem::create(std::nullopt, "Item", MenuEntryState::Enabled);
                auto submenu = ShellSubmenu::create(std::nullopt, "Sub", MenuEntryState::Enabled, { *item });
                auto menu = ShellMenu::create(std::nullopt, { *submenu });
                mine.push_back((*item)->id());
                mine.push_back((*submenu)->id());
                mine.push_back((*menu)->id());
            }
        });
    }
    // The lists may be read only after every worker has finished.
    for (auto& worker : workers)
        worker.join();

    std::set<std::string> ids;
    for (const auto& mine : drawn)
        ids.insert(mine.begin(), mine.end());
    // The set drops repeated ids, so a single shared id makes it smaller than 4 * 300 * 3 = 3600.
    EXPECT_EQ(ids.size(), std::size_t(threads * entries * 3));
}

TEST(MenuIdCounterTest, MenusSubmenusAndItemsShareTheProcessCounter)
{
    std::uint64_t first = decimal_value(next_menu_id());
    ASSERT_GE(first, 1u);

    auto item = ShellMenuItem::create(std::nullopt, "Plain", MenuEntryState::Enabled);
    ASSERT_TRUE(item.has_value());
    auto named = ShellMenuItem::create("named", "Named", MenuEntryState::Enabled);
    ASSERT_TRUE(named.has_value());
    auto submenu = ShellSubmenu::create(std::nullopt, "Sub", MenuEntryState::Enabled, { *item, *named });
    ASSERT_TRUE(submenu.has_value());
    auto menu = ShellMenu::create(std::nullopt, { *submenu });
    ASSERT_TRUE(menu.has_value());

    // An explicit id draws nothing; each automatic one takes the next number.
    EXPECT_EQ(decimal_value((*item)->id()), first + 1);
    EXPECT_EQ((*named)->id(), "named");
    EXPECT_EQ(decimal_value((*submenu)->id()), first + 2);
    EXPECT_EQ(decimal_value((*menu)->id()), first + 3);
    EXPECT_EQ(decimal_value(next_menu_id()), first + 4);
}

} // namespace
} // namespace corvane::host
