#pragma once

#include "host/policies/retry_schedule.hpp"

#include <chrono>
#include <optional>

namespace corvane::host {

// Why the store's page could not be shown, which sets how often it is tried again.
enum class RetryCause {
    Unreachable, // the store's server could not be reached
    CertificateFault, // its certificate failed the check: nothing was sent to it
};

// The automatic attempts of one web view to load the store while it cannot be shown: whether an
// outage is on, of which cause, and how long to wait before each attempt (a RetrySchedule per
// cause). Every outage, and every change of cause within one, starts from that cause's first
// delay. Pure; the host's load wiring runs the timer and the loads.
class LoadRetries {
public:
    // A load of the store failed for `cause`, the first one of an outage or an attempt: the
    // shell's page is up, and the next attempt comes after the delay returned.
    std::chrono::milliseconds load_failed(RetryCause cause);
    // A page committed: the outage, if one was on, is over.
    void page_committed();
    // The network came back: true, with the schedule started over, when an outage is on and the
    // store is to be tried again at once.
    bool network_back();
    // Whether an attempt is still wanted (a timer that fires after the outage ended wants none).
    [[nodiscard]] bool waiting() const { return m_cause.has_value(); }

private:
    RetrySchedule& schedule_of(RetryCause cause);

    RetrySchedule m_unreachable { RetrySchedule::k_unreachable };
    RetrySchedule m_certificate_fault { RetrySchedule::k_certificate_fault };
    std::optional<RetryCause> m_cause;
};

} // namespace corvane::host
