#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane::app {

// What the close procedure knows of the pages' answers when a window is to close. Every page of
// the window is asked first (its beforeunload handlers may have WebKit ask the customer whether to
// leave), and the window closes once all of them agree. A page that leaves the request unanswered,
// neither agreeing nor putting the question to the customer, does not keep the window: the next
// request closes it at once, so the customer can always close it (WebKit itself agrees for a page
// whose script hangs, after a moment). A question the customer answered by staying leaves the next
// request to ask again. GTK-free.
class CloseAsks {
public:
    enum class Step { AskPages, Close };

    // A close request that no listener holds for window `window_id`, whose pages are
    // `webview_labels`: ask them (again), or close the window now.
    Step request(std::uint32_t window_id, const std::vector<std::string>& webview_labels);
    // The page of `webview_label` has put the question to the customer.
    void question_shown(std::uint32_t window_id, const std::string& webview_label);
    // The page of `webview_label` agrees to close: true when the window may close now, every page
    // asked having agreed.
    bool agreed(std::uint32_t window_id, const std::string& webview_label);
    // The window has gone.
    void forget(std::uint32_t window_id);

private:
    struct Ask {
        std::set<std::string> unanswered; // neither agreed nor asking the customer
        std::set<std::string> asking_customer;
    };
    std::map<std::uint32_t, Ask> m_asks;
};

} // namespace corvane::app
