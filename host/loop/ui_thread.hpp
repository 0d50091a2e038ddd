#pragma once

namespace corvane::host {

// The UI thread owns every GTK and WebKit object. It is recorded when the event-loop runtime
// is created and again when the loop starts running.
void record_ui_thread();
bool is_ui_thread();

// Debug builds end the process with a report naming `what` when called off the UI thread; release
// builds check nothing. Guards the owners of GTK and WebKit objects.
void assert_ui_thread(const char* what);

} // namespace corvane::host
