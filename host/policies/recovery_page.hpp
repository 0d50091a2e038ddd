#pragma once

#include <gio/gio.h>

#include <string>

namespace corvane::host {

// The pages the shell shows in a web view in place of a store page that cannot be shown.
enum class RecoveryPage {
    Unreachable, // the store could not be reached; it is tried again by itself
    Crashed, // the page's web content process died; the page is being reloaded
    Unresponsive, // the page's web content process stopped answering and was ended; it is being reloaded
    CrashedRepeatedly, // either, too often in a short time: the page waits for the customer
};

// The page's HTML, in the store's look, with one button that reloads the address the page stands
// in for. Self-contained: it loads nothing, so it shows without a network.
std::string render_recovery_page(RecoveryPage page);

// The same page for a store whose certificate failed the check (`faults`): it says that the
// store's identity could not be checked, what is wrong with the certificate, and that nothing was
// sent; its button tries the store again. It offers no way past the fault.
std::string render_certificate_page(GTlsCertificateFlags faults);

} // namespace corvane::host
