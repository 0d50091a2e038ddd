#pragma once

namespace corvane::bridge {

// The access-scope record of the shared state; this shell grants no scopes.
struct AccessScopes { };

} // namespace corvane::bridge
