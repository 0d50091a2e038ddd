#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::bench {

enum class Side { Shell, Floor };
enum class Better { Lower, Higher };

// How a figure is compared: as the ratio shell / floor against a bound, or (peak memory) as the
// difference shell − floor against a bound in the figure's unit.
struct Target {
    enum class Kind { None, RatioAtMost, RatioAtLeast, DifferenceAtMost };
    Kind kind = Kind::None;
    double bound = 0;
};

// One row of the result: a figure's samples from every round, on both sides.
struct Figure {
    std::string name;
    std::string unit;
    Better better = Better::Lower;
    Target target;
    std::vector<double> shell;
    std::vector<double> floor;
};

// Collects the figures of all rounds, in the order they were first seen, and prints their medians.
class FigureTable {
public:
    void add(Side side, const Figure& description, double value);
    // Gives a figure its row now, ahead of those first seen later, before any sample arrives.
    void declare(const Figure& description) { row(description); }
    // A figure a side could not produce this round, with the reason (the first reason is kept).
    void mark_unavailable(Side side, const std::string& scenario, const std::string& reason);

    void print(std::ostream& out) const;

    [[nodiscard]] static std::optional<double> median(std::vector<double> values);

private:
    Figure& row(const Figure& description);

    std::vector<Figure> m_rows;
    std::map<std::string, std::string> m_unavailable; // "side: scenario" -> reason
};

} // namespace corvane::bench
