#pragma once

namespace corvane::bridge {

// How a command takes JSON arguments that came as text: as a value (the tree is built before the
// command runs), or as the checked text itself, for a command that reads a large argument without
// a tree, or reads no argument at all.
enum class ArgumentForm { Tree, Text };

} // namespace corvane::bridge
