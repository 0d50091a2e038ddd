#pragma once

namespace corvane::host {

// The UI thread owns every GTK and WebKit object. It is recorded when the event-loop runtime
// is created and again when the loop starts running.
void record_ui_thread();
bool is_ui_thread();

}  // namespace corvane::host
