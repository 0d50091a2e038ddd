#pragma once

#include "bridge/core/resources/resource_registry.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The resource registries of the running shell: one for the application, one per window and one
// per web view, each created on first use and dropped with its owner. Commands hold a registry
// by shared pointer, so one that is answering while its owner goes away stays valid until it
// is done; its entries are released when the owner goes.
class ResourceTables {
public:
    explicit ResourceTables(ResourceIdSource ids = random_resource_ids());

    std::shared_ptr<ResourceRegistry> app() const { return m_app; }
    std::shared_ptr<ResourceRegistry> window(std::string_view label);
    // The web view's registry, recorded as belonging to the window `window_label`.
    std::shared_ptr<ResourceRegistry> webview(std::string_view label, std::string_view window_label);

    // Closes `rid` in the calling web view's registry, else its window's, else the application's,
    // taking one registry's lock at a time; the last attempt's error when none holds it.
    Result<void> close(ResourceId rid, std::string_view webview_label, std::string_view window_label);

    // The window is gone: its registry and those of its web views are cleared and dropped.
    void remove_window(std::string_view label);
    // The web view is gone: its registry is cleared and dropped.
    void remove_webview(std::string_view label);
    // Exit: the application's entries, then every window's, then every web view's.
    void clear_all();

private:
    struct WebviewEntry {
        std::string window_label;
        std::shared_ptr<ResourceRegistry> registry;
    };

    std::shared_ptr<ResourceRegistry> find_window(std::string_view label) const;
    std::shared_ptr<ResourceRegistry> find_webview(std::string_view label) const;

    ResourceIdSource m_ids;
    std::shared_ptr<ResourceRegistry> m_app;
    mutable std::mutex m_mutex; // guards the two maps, never held while a registry is used
    std::map<std::string, std::shared_ptr<ResourceRegistry>, std::less<>> m_windows;
    std::map<std::string, WebviewEntry, std::less<>> m_webviews;
};

} // namespace corvane::bridge
