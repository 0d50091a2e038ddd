#include "host/menu/menu_activation_hook.hpp"

#include <mutex>

namespace corvane::host {

namespace {
std::mutex s_hook_mutex;
MenuActivationHook s_hook;
} // namespace

void set_menu_activation_hook(MenuActivationHook hook)
{
    std::lock_guard lock(s_hook_mutex);
    s_hook = std::move(hook);
}

void emit_menu_activation(MenuActivation activation)
{
    MenuActivationHook hook;
    {
        // A copy, so the hook runs without the lock and may itself replace the hook.
        std::lock_guard lock(s_hook_mutex);
        hook = s_hook;
    }
    if (hook)
        hook(std::move(activation));
}

} // namespace corvane::host
