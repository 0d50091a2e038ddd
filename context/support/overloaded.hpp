#pragma once

namespace corvane {

// A visitor made of lambdas, one per alternative: std::visit(Overloaded { ... }, variant).
template <typename... Visitors> struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// clang 14 (the sanitizer build's compiler) does not deduce an aggregate's arguments by itself.
template <typename... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

} // namespace corvane
