#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::testing {

// Stands in for the desktop's settings portal on a bus: owns the portal's name and answers every
// Read with one colour scheme, from a thread of its own with its own main context, so it answers
// while the test waits. A held portal answers no Read until release_answers(), as a portal that
// the bus must first start.
class SettingsPortal {
public:
    SettingsPortal() = default;
    ~SettingsPortal() { stop(); }
    SettingsPortal(const SettingsPortal&) = delete;
    SettingsPortal& operator=(const SettingsPortal&) = delete;

    // Starts the portal on the bus at `bus_address` and returns once it owns its name.
    void start(const char* bus_address, guint32 color_scheme, bool held = false);
    // Waits until a Read has reached the held portal.
    void wait_for_held_read();
    // Answers, on the portal's thread, every Read held so far, and every later one at once.
    void release_answers();
    // Leaves the bus; the destructor does it too.
    void stop();

private:
    void serve(const char* bus_address, std::promise<void>& owned);
    void answer(GDBusMethodInvocation* invocation) const;

    std::thread m_thread;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    guint32 m_color_scheme = 0;
    std::mutex m_held_mutex;
    std::condition_variable m_held_changed;
    bool m_held = false;
    std::vector<GDBusMethodInvocation*> m_held_reads;
};

} // namespace corvane::testing
