#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// What the bridge scripts are rendered with.
struct BridgeScriptSettings {
    std::string invoke_key;
    std::string os_name = "linux";
    bool freeze_prototype = false; // adds Object.freeze(Object.prototype) to the core bundle
};

// The word of the address scheme a web view serves its custom schemes under on platforms that go
// through http(s); part of the core script.
enum class SchemeWord { Http, Https };

// The bridge scripts of every shell page, rendered once at start-up: the bootstrap, the invoke
// script (which holds the invoke key), the metadata script of a web view and the core bundle
// (prototype freeze when configured, pattern, IPC, core and event scripts in one function).
class BridgeScripts {
public:
    explicit BridgeScripts(const BridgeScriptSettings& settings);

    // The scripts for a web view, in installation order: bootstrap, invoke, metadata, core
    // bundle, then `group_scripts` (the command groups' own, in registration order).
    std::vector<std::string> for_webview(std::string_view window_label, std::string_view webview_label,
        SchemeWord scheme_word, const std::vector<std::string_view>& group_scripts) const;

    const std::string& bootstrap() const { return m_bootstrap; }
    const std::string& invoke() const { return m_invoke; }
    const std::string& core_bundle(SchemeWord word) const
    {
        return word == SchemeWord::Https ? m_core_bundle_https : m_core_bundle_http;
    }
    static std::string metadata(std::string_view window_label, std::string_view webview_label);

private:
    std::string m_bootstrap;
    std::string m_invoke;
    std::string m_core_bundle_http;
    std::string m_core_bundle_https;
};

} // namespace corvane::bridge
