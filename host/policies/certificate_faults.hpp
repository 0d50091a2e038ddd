#pragma once

#include <gio/gio.h>

#include <string>

namespace corvane::host {

// What is wrong with a certificate, as GIO found it (`faults`, the flags of WebKit's
// "load-failed-with-tls-errors"), said to the customer in one sentence of plain words: whom it
// belongs to, who issued it, when it is valid. No flag, or only unknown ones, says that it could
// not be verified.
std::string describe_certificate_faults(GTlsCertificateFlags faults);

} // namespace corvane::host
