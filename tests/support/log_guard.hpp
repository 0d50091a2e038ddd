#pragma once

#include <glib.h>

#include <mutex>
#include <string>
#include <vector>

namespace corvane::testing {

// A warning or critical logged by our own code (any log domain "corvane-…": the libraries', and
// "corvane-tests" for what the tests compile themselves, such as guarded<> instances) is a fault,
// such as a page command answered twice: it fails the test during which it is logged, whichever
// thread logs it, and still goes to standard error. Other domains (GLib, GTK, WebKit) and the
// lower levels pass through untouched. The tests' main installs the guard before the first test
// and removes it after the last.
void install_log_guard();
void remove_log_guard();

// Held by a test while it provokes warnings or criticals of our own code on purpose: those of
// `levels` are collected here instead of failing the test (and are not printed), and the test
// fails if none came by the time it goes. The innermost one alive takes a message.
class ExpectedLog {
public:
    explicit ExpectedLog(GLogLevelFlags levels);
    ~ExpectedLog();
    ExpectedLog(const ExpectedLog&) = delete;
    ExpectedLog& operator=(const ExpectedLog&) = delete;

    // What was collected so far, in order.
    std::vector<std::string> messages() const;

private:
    friend struct LogGuard;

    const GLogLevelFlags m_levels;
    mutable std::mutex m_mutex; // messages may come from any thread
    std::vector<std::string> m_messages;
};

} // namespace corvane::testing
