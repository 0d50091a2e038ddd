#include "bridge/core/scripts/bridge_scripts.hpp"

#include "bridge/core/protocol/json_text.hpp"
#include "bridge/core/scripts/bootstrap_js.hpp"
#include "bridge/core/scripts/core_js.hpp"
#include "bridge/core/scripts/event_dispatch_js.hpp"
#include "bridge/core/scripts/freeze_prototype_js.hpp"
#include "bridge/core/scripts/invoke_js.hpp"
#include "bridge/core/scripts/ipc_js.hpp"
#include "bridge/core/scripts/metadata_js.hpp"
#include "bridge/core/scripts/pattern_js.hpp"
#include "bridge/core/scripts/script_template.hpp"

namespace corvane::bridge {

namespace {

// The only pattern this shell produces.
constexpr std::string_view k_pattern = R"({"pattern":"brownfield"})";

std::string render_core_bundle(const BridgeScriptSettings& settings, std::string_view scheme_word)
{
    const std::string os_name = json_string(settings.os_name);
    const std::string word = json_string(scheme_word);
    std::string bundle = "(function () {\n";
    if (settings.freeze_prototype)
        bundle.append(scripts::k_freeze_prototype_js).append("\n");
    bundle.append(render_template(scripts::k_pattern_js, { { "pattern", k_pattern } })).append("\n");
    bundle.append(scripts::k_ipc_js).append("\n");
    bundle.append(render_template(scripts::k_core_js, { { "os_name", os_name }, { "scheme_word", word } }))
        .append("\n");
    bundle.append(scripts::k_event_dispatch_js).append("\n");
    bundle.append("})();\n");
    return bundle;
}

} // namespace

BridgeScripts::BridgeScripts(const BridgeScriptSettings& settings)
    : m_bootstrap(scripts::k_bootstrap_js)
    , m_invoke(render_template(scripts::k_invoke_js,
          { { "invoke_key", json_string(settings.invoke_key) },
              { "os_name", json_string(settings.os_name) } }))
    , m_core_bundle_http(render_core_bundle(settings, "http"))
    , m_core_bundle_https(render_core_bundle(settings, "https"))
{
}

std::string BridgeScripts::metadata(std::string_view window_label, std::string_view webview_label)
{
    return render_template(scripts::k_metadata_js,
        { { "window_label", json_string(window_label) }, { "webview_label", json_string(webview_label) } });
}

std::vector<std::string> BridgeScripts::for_webview(std::string_view window_label,
    std::string_view webview_label, SchemeWord scheme_word,
    const std::vector<std::string_view>& group_scripts) const
{
    std::vector<std::string> scripts { m_bootstrap, m_invoke, metadata(window_label, webview_label),
        core_bundle(scheme_word) };
    for (std::string_view script : group_scripts)
        scripts.emplace_back(script);
    return scripts;
}

} // namespace corvane::bridge
