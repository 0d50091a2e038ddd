/*
 * Replaces GLib's default log handler so that warnings and criticals of the project's own domains
 * fail the running test. Each such message is first offered to the live ExpectedLog objects, which
 * register themselves with the single LogGuard; one that is taken goes no further, and everything
 * else reaches the previous handler. Messages may arrive on any thread, so the list of
 * expectations and each expectation's messages have their own mutexes.
 */
#include "tests/support/log_guard.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>

namespace corvane::testing {

namespace {

constexpr std::string_view k_own_domain_prefix = "corvane-";
constexpr GLogLevelFlags k_guarded_levels = GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);

bool is_own_domain(const gchar* domain)
{
    return domain && std::string_view(domain).starts_with(k_own_domain_prefix);
}

} // namespace

// GLib's default log handler, for every domain that has no handler of its own (ours have none),
// while the guard is installed.
struct LogGuard {
    std::mutex mutex;
    std::vector<ExpectedLog*> expectations; // innermost last
    GLogFunc previous = nullptr;

    // Never destroyed: another thread may still log while the process exits.
    static LogGuard& instance()
    {
        static auto* guard = new LogGuard;
        return *guard;
    }

    // Hands the message to the innermost expectation of its level; false when none takes it.
    bool expected(GLogLevelFlags level, const gchar* message)
    {
        std::lock_guard lock(mutex);
        for (auto it = expectations.rbegin(); it != expectations.rend(); ++it) {
            ExpectedLog& expectation = **it;
            // An inner expectation for criticals alone lets a warning through to an outer one that
            // covers warnings.
            if ((expectation.m_levels & level) == 0)
                continue;
            // Lock order is the guard's mutex, then the expectation's. Holding the first also
            // keeps the expectation alive, since its destructor needs that mutex to unregister.
            std::lock_guard collect(expectation.m_mutex);
            expectation.m_messages.emplace_back(message ? message : "");
            return true;
        }
        return false;
    }

    static void on_message(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
    {
        LogGuard& guard = instance();
        if (is_own_domain(domain) && (level & k_guarded_levels) != 0) {
            if (guard.expected(level, message))
                return;
            const char* kind = (level & G_LOG_LEVEL_CRITICAL) ? "critical" : "warning";
            ADD_FAILURE() << "our own code logged a " << kind << " (" << domain
                          << "): " << (message ? message : "");
        }
        guard.previous(domain, level, message, nullptr);
    }
};

void install_log_guard()
{
    LogGuard& guard = LogGuard::instance();
    // Install once: a second call would store on_message as its own predecessor, and forwarding
    // would recurse without end.
    guard.previous = g_log_set_default_handler(&LogGuard::on_message, nullptr);
}

void remove_log_guard()
{
    g_log_set_default_handler(LogGuard::instance().previous, nullptr);
}

ExpectedLog::ExpectedLog(GLogLevelFlags levels)
    : m_levels(levels)
{
    LogGuard& guard = LogGuard::instance();
    std::lock_guard lock(guard.mutex);
    guard.expectations.push_back(this);
}

ExpectedLog::~ExpectedLog()
{
    {
        LogGuard& guard = LogGuard::instance();
        std::lock_guard lock(guard.mutex);
        // Found by address rather than popped, so expectations may end in any order.
        guard.expectations.erase(std::find(guard.expectations.begin(), guard.expectations.end(), this));
    }
    // Checked after unregistering, when no other thread can add a message any more.
    if (messages().empty())
        ADD_FAILURE() << "a warning or critical of our own code was expected, and none was logged";
}

std::vector<std::string> ExpectedLog::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

} // namespace corvane::testing
