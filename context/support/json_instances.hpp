// The JSON library's two value types, compiled once (json_instances.cpp) instead of in every unit
// that uses them. The precompiled headers include this header in place of <nlohmann/json.hpp> (but
// in the sanitizer build: cmake/BuildSpeed.cmake), so every unit built with them calls the one copy;
// a unit that includes the library by itself still builds, with copies of its own.
#pragma once

#include <nlohmann/json.hpp>

extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
