/*
 * Drives a receiver through the start, queue and redraw phases, with one main-context iteration
 * after each step. The mode is shared with the receiver, which may call request_exit() during a
 * delivery; run() notices at the top of its next pass.
 */
#include "app/event_loop.hpp"

namespace corvane::app {

EventLoop::EventLoop(std::shared_ptr<host::LoopQueue> queue, Iterate iterate)
    : m_queue(std::move(queue))
    , m_iterate(std::move(iterate))
{
}

void EventLoop::request_exit(int code)
{
    m_mode = Mode::Exit;
    m_exit_code = code;
}

// Called before the receiver and not after it, so an exit requested during the delivery is not
// overwritten with Wait.
void EventLoop::before_delivery()
{
    // Only an exit with code 0 survives a delivery; everything else settles into waiting.
    if (!(m_mode == Mode::Exit && m_exit_code == 0))
        m_mode = Mode::Wait;
}

int EventLoop::run(LoopReceiver& receiver)
{
    enum class Phase { Start, Queue, Redraw };
    Phase phase = Phase::Start;
    // Poll makes the first pass deliver a start at once, even with an empty queue.
    m_mode = Mode::Poll;

    for (;;) {
        if (ending()) {
            // Whatever is still queued is not delivered; producers from now on are refused.
            m_queue->close();
            receiver.on_loop_end(m_exit_code);
            return m_exit_code;
        }

        Blocking blocking = Blocking::No;
        switch (phase) {
        case Phase::Start:
            if (m_mode == Mode::Poll) {
                before_delivery();
                receiver.on_start(host::StartCause::Poll);
                phase = Phase::Queue;
            } else if (!m_queue->empty()) {
                before_delivery();
                receiver.on_start(host::StartCause::WaitCancelled);
                phase = Phase::Queue;
            } else {
                // The phase stays Start, so the queue is looked at again after the blocking
                // iteration returns.
                blocking = Blocking::Yes;
            }
            break;
        case Phase::Queue:
            // One event per pass: two queued events take two passes, and the third reports the
            // queue drained.
            if (auto event = m_queue->pop()) {
                before_delivery();
                receiver.on_event(*event);
            } else {
                before_delivery();
                receiver.on_queue_drained();
                phase = Phase::Redraw;
            }
            break;
        case Phase::Redraw:
            before_delivery();
            receiver.on_redraw(m_queue->take_redraw());
            phase = Phase::Start;
            break;
        }
        m_iterate(blocking);
    }
}

} // namespace corvane::app
