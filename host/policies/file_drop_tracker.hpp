#pragma once

#include "host/loop/loop_event.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// A pointer position during a drag, relative to the web view, in physical pixels.
struct DropPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const DropPoint&, const DropPoint&) = default;
};

// Follows one web view's file drags and says which drag report each GTK drag signal yields.
// Pure state machine: the GTK glue feeds it the signals and posts the reports.
//
//   idle --data received--> entered --leave--> leaving --drop--> idle (drop reported)
//                                                     \--deferred leave--> idle (leave reported)
//
// GTK signals "drag-leave" right before "drag-drop", so a leave is only reported from an idle
// callback after the signal, by which time a drop has had its chance to win.
class FileDropTracker {
public:
    enum class State { Idle, Entered, Leaving };

    // "drag-motion": a drag-over while entered; the position is remembered in every state.
    std::optional<DragOver> on_motion(DropPoint point);
    // "drag-data-received": `paths` is absent when the data is not a list of files, which leaves
    // the drag to WebKit. A file list enters the drag.
    std::optional<DragEnter> on_data_received(std::optional<std::vector<std::string>> paths);
    // "drag-leave": true when the caller must schedule on_deferred_leave() for the next idle moment.
    bool on_leave();
    // The idle callback after a leave: reports the leave unless a drop (or a new entry) came first.
    std::optional<DragLeave> on_deferred_leave();
    // "drag-drop": the drop when it completes a file drag (the state is leaving and files are
    // known); the caller then finishes the drop and tells GTK it was handled. Absent otherwise.
    std::optional<DragDrop> on_drop(DropPoint point);

    State state() const { return m_state; }
    const std::optional<std::vector<std::string>>& paths() const { return m_paths; }
    DropPoint position() const { return m_position; }

private:
    State m_state = State::Idle;
    std::optional<std::vector<std::string>> m_paths;
    DropPoint m_position;
};

} // namespace corvane::host
