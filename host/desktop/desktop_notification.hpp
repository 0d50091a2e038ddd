#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// What a click on a notification, or on one of its buttons, does: an action of the application
// ("app." + `action`) with a text parameter.
struct NotificationClick {
    std::string action;
    std::string target;
    friend bool operator==(const NotificationClick&, const NotificationClick&) = default;
};

struct NotificationButton {
    std::string label;
    NotificationClick click;
    friend bool operator==(const NotificationButton&, const NotificationButton&) = default;
};

// A notification of the shell's for the customer's desktop.
struct DesktopNotification {
    std::string id; // a later notification with the same id takes this one's place
    std::string title;
    std::string body;
    std::optional<NotificationClick> click; // the click on the notification itself
    std::vector<NotificationButton> buttons;
};

// The application's action that opens its target, an address, with the desktop's handler for it
// (a file:// address: the customer's application for the file's type).
inline constexpr const char* k_open_uri_action = "open-uri";

// Shows `notification` through the shell's GApplication (GNotification: the desktop's notification
// server, or the portal inside a sandbox), which adds the application's own actions the clicks use
// on first use. A notification needs the application registered under its id; without one (a shell
// that is not the desktop's application, such as one under automation) it is dropped. UI thread.
void send_desktop_notification(const DesktopNotification& notification);

} // namespace corvane::host
