#pragma once

#include "context/config/window_spec.hpp"
#include "context/support/result.hpp"

#include <nlohmann/json.hpp>

namespace corvane::context {

// The serialised form of a window definition, the one text form a WindowSpec has. The shell itself
// neither reads nor writes it at run time: its one window is built from compiled values
// (build_context). Its callers are the window-definition fuzzer (fuzz/window_definition_fuzzer.cpp),
// the context benchmark (bench/context_bench.cpp) and its tests.

// Reads the serialised form of a window definition: a JSON object with camelCase keys, where a key
// of two or more words may also be written lower-case and hyphenated ("min-width"), except
// "windowClassname". Unknown keys, a key given in both forms and values of the wrong type are errors;
// missing keys keep the WindowSpec defaults.
Result<WindowSpec> window_spec_from_json(const nlohmann::json& json);

// Writes every key, camelCase, in the order of WindowSpec's members; absent optionals as null.
nlohmann::ordered_json window_spec_to_json(const WindowSpec& spec);

} // namespace corvane::context
