#pragma once

#include "context/support/glib_ptr.hpp"

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corvane::testing {

// One notification as the desktop received it (org.freedesktop.Notifications.Notify).
struct ReceivedNotification {
    std::uint32_t id = 0;
    std::string app_name;
    std::string summary;
    std::string body;
    // Pairs of action key and label, in the order sent ("default" is the click on the notification).
    std::vector<std::pair<std::string, std::string>> actions;
    std::string desktop_entry; // the "desktop-entry" hint, or ""
};

// Stands in for the desktop's notification server on the session bus of the test's session: owns
// org.freedesktop.Notifications, records every notification sent to it and can click one's action
// as the customer would (the ActionInvoked signal). Runs on a thread of its own with its own main
// context, so it answers while the test waits.
class FakeNotificationServer {
public:
    // Fails (empty) when the session bus cannot be reached or the name has another owner.
    static std::unique_ptr<FakeNotificationServer> start();
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    // The first notification received (or arriving within `bound`) that `matches`.
    std::optional<ReceivedNotification> wait_for(
        const std::function<bool(const ReceivedNotification&)>& matches, std::chrono::milliseconds bound);
    std::vector<ReceivedNotification> received() const;
    // Clicks the action `key` of notification `id`, as the desktop reports a click.
    void invoke_action(std::uint32_t id, const std::string& key);

private:
    FakeNotificationServer() = default;
    static void on_method_call(GDBusConnection*, const gchar* sender, const gchar* path,
        const gchar* interface, const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
        gpointer self);

    bool serve(); // on the server thread: connects, registers the interface, takes the name

    GMainContext* m_context = nullptr; // the server thread's
    context::GObjectPtr<GDBusConnection> m_connection;
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<ReceivedNotification> m_received;
    std::uint32_t m_last_id = 0;
};

} // namespace corvane::testing
