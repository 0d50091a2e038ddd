#include "host/policies/hang_watch.hpp"

namespace corvane::host {

unsigned HangWatch::probe_sent(Clock::time_point now)
{
    m_outstanding_since = now;
    return ++m_last_probe;
}

void HangWatch::answered(unsigned probe)
{
    // The answer of a probe sent before the process was replaced says nothing about the new one.
    if (probe == m_last_probe)
        m_outstanding_since.reset();
}

} // namespace corvane::host
