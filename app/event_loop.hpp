#pragma once

#include "host/loop/loop_event.hpp"
#include "host/loop/loop_queue.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace corvane::app {

// What the loop delivers, one item per step. The receiver maps these to ShellEvents.
class LoopReceiver {
public:
    virtual ~LoopReceiver() = default;
    virtual void on_start(host::StartCause) = 0;
    virtual void on_event(host::LoopEvent&) = 0;
    virtual void on_queue_drained() = 0;
    virtual void on_redraw(std::optional<std::uint32_t> native_id) = 0;
    virtual void on_loop_end(int exit_code) = 0;
};

enum class Blocking { No, Yes };

// The shell's event loop: phases start -> queue -> redraw, one delivery per step and one
// main-context iteration after every step, blocking only in the start phase in wait mode with
// an empty queue. The iteration is injected, so the phase logic is testable without GTK.
class EventLoop {
public:
    using Iterate = std::function<void(Blocking)>;

    EventLoop(std::shared_ptr<host::LoopQueue> queue, Iterate iterate);

    // Ends the loop at the next phase boundary with `code`.
    void request_exit(int code);

    // Runs until the loop ends; returns the exit code. Closes the queue on the way out, so
    // later producers find it closed and drop their events.
    int run(LoopReceiver&);

    enum class Mode { Poll, Wait, Exit };
    Mode mode() const { return m_mode; }

private:
    void before_delivery();
    bool ending() const { return m_mode == Mode::Exit; }

    std::shared_ptr<host::LoopQueue> m_queue;
    Iterate m_iterate;
    Mode m_mode = Mode::Poll;
    int m_exit_code = 0;
};

} // namespace corvane::app
