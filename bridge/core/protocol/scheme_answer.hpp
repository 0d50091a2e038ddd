#pragma once

#include "bridge/core/protocol/bridge_response.hpp"
#include "context/support/http_message.hpp"

#include <cstdint>
#include <string_view>

namespace corvane::bridge {

// The answers of the ipc scheme. Every one carries the headers that let the page's fetch read it
// whatever its origin: without Access-Control-Allow-Origin WebKit fails the fetch even though
// the handler ran.

// A command's result: status 200, the body and "Content-Type" by kind, Shell-Response "ok" or
// "error". The result's bytes move into the answer.
context::SchemeResponse scheme_answer(BridgeResponse response);

// The handler's own failure (405, 500): a text body.
context::SchemeResponse scheme_failure(std::uint16_t status, std::string_view text);

// The answer to OPTIONS: 200, empty, every header allowed.
context::SchemeResponse scheme_options_answer();

} // namespace corvane::bridge
