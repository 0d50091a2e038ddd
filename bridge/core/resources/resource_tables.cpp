#include "bridge/core/resources/resource_tables.hpp"

#include <vector>

namespace corvane::bridge {

ResourceTables::ResourceTables(ResourceIdSource ids)
    : m_ids(std::move(ids))
    , m_app(std::make_shared<ResourceRegistry>(m_ids))
{
}

std::shared_ptr<ResourceRegistry> ResourceTables::window(std::string_view label)
{
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        found = m_windows.emplace(std::string(label), std::make_shared<ResourceRegistry>(m_ids)).first;
    return found->second;
}

std::shared_ptr<ResourceRegistry> ResourceTables::webview(
    std::string_view label, std::string_view window_label)
{
    std::lock_guard lock(m_mutex);
    auto found = m_webviews.find(label);
    if (found == m_webviews.end()) {
        WebviewEntry entry { std::string(window_label), std::make_shared<ResourceRegistry>(m_ids) };
        found = m_webviews.emplace(std::string(label), std::move(entry)).first;
    }
    return found->second.registry;
}

Result<void> ResourceTables::close(
    ResourceId rid, std::string_view webview_label, std::string_view window_label)
{
    Result<void> closed = ResourceRegistry::invalid_id(rid);
    for (const auto& registry : { find_webview(webview_label), find_window(window_label), m_app }) {
        if (!registry)
            continue;
        closed = registry->close(rid);
        if (closed)
            break;
    }
    return closed;
}

void ResourceTables::remove_window(std::string_view label)
{
    std::vector<std::shared_ptr<ResourceRegistry>> removed;
    {
        std::lock_guard lock(m_mutex);
        if (auto found = m_windows.find(label); found != m_windows.end()) {
            removed.push_back(std::move(found->second));
            m_windows.erase(found);
        }
        for (auto entry = m_webviews.begin(); entry != m_webviews.end();) {
            if (entry->second.window_label == label) {
                removed.push_back(std::move(entry->second.registry));
                entry = m_webviews.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    // A command still holding one of these registries must not keep its entries alive.
    for (const auto& registry : removed)
        registry->clear();
}

void ResourceTables::remove_webview(std::string_view label)
{
    std::shared_ptr<ResourceRegistry> removed;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_webviews.find(label);
        if (found == m_webviews.end())
            return;
        removed = std::move(found->second.registry);
        m_webviews.erase(found);
    }
    removed->clear();
}

void ResourceTables::clear_all()
{
    m_app->clear();
    std::vector<std::shared_ptr<ResourceRegistry>> windows;
    std::vector<std::shared_ptr<ResourceRegistry>> webviews;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [label, registry] : m_windows)
            windows.push_back(registry);
        for (const auto& [label, entry] : m_webviews)
            webviews.push_back(entry.registry);
    }
    for (const auto& registry : windows)
        registry->clear();
    for (const auto& registry : webviews)
        registry->clear();
}

std::shared_ptr<ResourceRegistry> ResourceTables::find_window(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(label);
    return found == m_windows.end() ? nullptr : found->second;
}

std::shared_ptr<ResourceRegistry> ResourceTables::find_webview(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_webviews.find(label);
    return found == m_webviews.end() ? nullptr : found->second.registry;
}

} // namespace corvane::bridge
