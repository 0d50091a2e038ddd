#pragma once

#include "host/policies/retry_schedule.hpp"

#include <chrono>

namespace corvane::host {

// The automatic attempts of one web view to load the store while it cannot be reached: whether an
// outage is on, and how long to wait before each attempt (RetrySchedule). Every outage starts
// from the first delay. Pure; the host's load wiring runs the timer and the loads.
class OfflineRetries {
public:
    // A load of the store failed for the network, the first one of an outage or an attempt: the
    // offline page is up, and the next attempt comes after the delay returned.
    std::chrono::milliseconds load_failed();
    // A page committed: the outage, if one was on, is over.
    void page_committed();
    // The network came back: true, with the schedule started over, when an outage is on and the
    // store is to be tried again at once.
    bool network_back();
    // Whether an attempt is still wanted (a timer that fires after the outage ended wants none).
    [[nodiscard]] bool offline() const { return m_offline; }

private:
    RetrySchedule m_schedule;
    bool m_offline = false;
};

} // namespace corvane::host
