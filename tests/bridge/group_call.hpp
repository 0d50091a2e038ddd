#pragma once

#include "bridge/command_group.hpp"
#include "host/loop/loop_queue.hpp"

#include <glib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace corvane::bridge::testing {

// One command's answer as text: the JSON result, "error: " + the error value's JSON, or
// "bytes: " + the bytes as a JSON array; and the thread it was answered on.
struct GroupAnswer {
    std::string text;
    std::thread::id thread;
};

inline std::string answer_text(const BridgeResponse& response)
{
    if (const auto* json = std::get_if<BridgeResponse::Json>(&response.value()))
        return json->text;
    if (const auto* error = std::get_if<BridgeResponse::Error>(&response.value()))
        return "error: " + error->json;
    const auto& bytes = std::get<BridgeResponse::Raw>(response.value()).bytes;
    return "bytes: " + nlohmann::json(bytes).dump();
}

// Runs `command` of `group` as the web view `webview` of window `window` would, and waits for the
// answer (bounded, 20 s). Meanwhile the tasks queued for the UI thread run here, as the loop would
// run them, when `queue` is given.
inline std::optional<GroupAnswer> call_group(CommandGroup& group, std::string command, BridgeBody body,
    const std::string& window = "main", const std::string& webview = "main",
    const std::shared_ptr<host::LoopQueue>& queue = nullptr)
{
    struct Slot {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<GroupAnswer> answer;
    };
    auto slot = std::make_shared<Slot>();
    CommandCall call { std::move(command), std::move(body), {}, window, webview, "http://127.0.0.1/" };
    group.run(std::move(call), CommandResponder::from([slot](BridgeResponse response) {
        {
            std::lock_guard lock(slot->mutex);
            slot->answer = GroupAnswer { answer_text(response), std::this_thread::get_id() };
        }
        slot->answered.notify_all();
    }));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock lock(slot->mutex);
    while (!slot->answer && std::chrono::steady_clock::now() < deadline) {
        lock.unlock();
        while (queue) {
            auto event = queue->pop();
            if (!event)
                break;
            if (auto* task = std::get_if<host::UiTask>(&*event))
                task->run();
        }
        g_main_context_iteration(nullptr, FALSE);
        lock.lock();
        slot->answered.wait_for(lock, std::chrono::milliseconds(5));
    }
    return slot->answer;
}

} // namespace corvane::bridge::testing
