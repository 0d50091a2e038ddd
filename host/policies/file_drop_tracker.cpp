/*
 * Maps drag signals to reports through the state, the file list and the last position, which all
 * handlers share.
 */
#include "host/policies/file_drop_tracker.hpp"

#include <utility>

namespace corvane::host {

namespace {

DragPosition to_report(DropPoint point)
{
    return { static_cast<double>(point.x), static_cast<double>(point.y) };
}

} // namespace

std::optional<DragOver> FileDropTracker::on_motion(DropPoint point)
{
    // Kept even while idle, because on_data_received() gets no point and reports this one.
    m_position = point;
    if (m_state != State::Entered)
        return std::nullopt;
    return DragOver { to_report(point) };
}

std::optional<DragEnter> FileDropTracker::on_data_received(std::optional<std::vector<std::string>> paths)
{
    if (!paths)
        return std::nullopt;
    // Entering again while leaving cancels the pending leave: on_deferred_leave() then finds
    // Entered and reports nothing.
    m_state = State::Entered;
    m_paths = std::move(paths);
    return DragEnter { *m_paths, to_report(m_position) };
}

bool FileDropTracker::on_leave()
{
    if (m_state == State::Idle)
        return false;
    m_state = State::Leaving;
    return true;
}

std::optional<DragLeave> FileDropTracker::on_deferred_leave()
{
    if (m_state != State::Leaving)
        return std::nullopt;
    m_state = State::Idle;
    m_paths.reset();
    return DragLeave {};
}

std::optional<DragDrop> FileDropTracker::on_drop(DropPoint point)
{
    // A drop must follow its leave and come before the deferred one, which clears the paths.
    if (m_state != State::Leaving || !m_paths)
        return std::nullopt;
    m_state = State::Idle;
    m_position = point;
    // Takes the paths out, so the next drag starts without them.
    return DragDrop { *std::exchange(m_paths, std::nullopt), to_report(point) };
}

} // namespace corvane::host
