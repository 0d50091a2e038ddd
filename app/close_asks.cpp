/*
 * Keeps, for each window being closed, the labels of pages that still owe an answer and of those
 * asking the customer.
 */
#include "app/close_asks.hpp"

namespace corvane::app {

CloseAsks::Step CloseAsks::request(std::uint32_t window_id, const std::vector<std::string>& webview_labels)
{
    auto open = m_asks.find(window_id);
    // With pages a and b, if only a agreed, b is unanswered and a second request closes; had b
    // shown its question, both would be asked afresh.
    if (webview_labels.empty() || (open != m_asks.end() && !open->second.unanswered.empty())) {
        m_asks.erase(window_id);
        return Step::Close;
    }
    m_asks.insert_or_assign(window_id, Ask { { webview_labels.begin(), webview_labels.end() }, {} });
    return Step::AskPages;
}

void CloseAsks::question_shown(std::uint32_t window_id, const std::string& webview_label)
{
    auto open = m_asks.find(window_id);
    // A page that already agreed is in neither set, so its late notice cannot hold the window
    // again.
    if (open != m_asks.end() && open->second.unanswered.erase(webview_label) != 0)
        open->second.asking_customer.insert(webview_label);
}

bool CloseAsks::agreed(std::uint32_t window_id, const std::string& webview_label)
{
    auto open = m_asks.find(window_id);
    if (open == m_asks.end())
        return false;
    Ask& ask = open->second;
    ask.unanswered.erase(webview_label);
    ask.asking_customer.erase(webview_label);
    if (!ask.unanswered.empty() || !ask.asking_customer.empty())
        return false;
    m_asks.erase(open);
    return true;
}

void CloseAsks::forget(std::uint32_t window_id)
{
    m_asks.erase(window_id);
}

} // namespace corvane::app
