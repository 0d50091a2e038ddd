/*
 * Gathers samples into one row per figure name, split by side, and prints each row as two medians,
 * their ratio, the target and a verdict. Medians are worked out only at print time, so samples may
 * arrive in any order and in unequal numbers per side. Scenarios that a side could not run are
 * kept apart and listed below the table.
 */
#include "bench/runner/figure_table.hpp"

#include <algorithm>
#include <cstdio>

namespace corvane::bench {

namespace {

std::string format(std::optional<double> value)
{
    if (!value)
        return "n/a";
    char text[32];
    // Fewer decimals as the value grows: 1.234 prints as 1.23, 12.34 as 12.3 and 123.4 as 123.
    std::snprintf(text, sizeof text, *value >= 100 ? "%.0f" : *value >= 10 ? "%.1f" : "%.2f", *value);
    return text;
}

std::string describe(const Target& target, const std::string& unit)
{
    char text[48];
    switch (target.kind) {
    case Target::Kind::None:
        return "";
    case Target::Kind::RatioAtMost:
        std::snprintf(text, sizeof text, "<= %.2fx", target.bound);
        return text;
    case Target::Kind::RatioAtLeast:
        std::snprintf(text, sizeof text, ">= %.2fx", target.bound);
        return text;
    case Target::Kind::DifferenceAtMost:
        // Only a difference carries the unit, as in "<= floor + 5 MiB"; the ratios have none.
        std::snprintf(text, sizeof text, "<= floor + %.0f %s", target.bound, unit.c_str());
        return text;
    }
    return "";
}

// "met" or "MISSED" when both medians exist and the figure has a target; empty otherwise.
std::string verdict(const Target& target, std::optional<double> shell, std::optional<double> floor)
{
    // A floor of zero gives no verdict, for difference targets too.
    if (target.kind == Target::Kind::None || !shell || !floor || *floor == 0)
        return "";
    // Compares unrounded medians, so a ratio of 1.104 prints as 1.10x and still misses a bound of
    // 1.10.
    bool met = true;
    if (target.kind == Target::Kind::RatioAtMost)
        met = *shell / *floor <= target.bound;
    else if (target.kind == Target::Kind::RatioAtLeast)
        met = *shell / *floor >= target.bound;
    else
        met = *shell - *floor <= target.bound;
    return met ? "met" : "MISSED";
}

} // namespace

// Takes a copy because sorting would disturb the stored samples. An even count averages the middle
// two: 3, 1, 10, 2 gives 2.5.
std::optional<double> FigureTable::median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first description of a name fixes its unit, direction and target; later ones only find the
// row. The reference holds until the next new row, which may move the vector's storage.
Figure& FigureTable::row(const Figure& description)
{
    auto found = std::find_if(
        m_rows.begin(), m_rows.end(), [&](const Figure& figure) { return figure.name == description.name; });
    if (found != m_rows.end())
        return *found;
    Figure figure = description;
    figure.shell.clear();
    figure.floor.clear();
    return m_rows.emplace_back(std::move(figure));
}

void FigureTable::add(Side side, const Figure& description, double value)
{
    Figure& figure = row(description);
    (side == Side::Shell ? figure.shell : figure.floor).push_back(value);
}

void FigureTable::mark_unavailable(Side side, const std::string& scenario, const std::string& reason)
{
    // The map sorts by this key, so the floor's entries print before the shell's.
    m_unavailable.emplace((side == Side::Shell ? "shell: " : "floor: ") + scenario, reason);
}

void FigureTable::print(std::ostream& out) const
{
    char line[256];
    // Header and rows share the same column widths; change them together.
    std::snprintf(line, sizeof line, "%-58s %-6s %10s %10s %8s  %-20s %s\n", "figure (median of rounds)",
        "better", "shell", "floor", "ratio", "target", "");
    out << line;
    for (const Figure& figure : m_rows) {
        const auto shell = median(figure.shell);
        const auto floor = median(figure.floor);
        std::string ratio = "n/a";
        if (shell && floor && *floor != 0)
            ratio = format(*shell / *floor) + "x";
        const std::string name = figure.name + " (" + figure.unit + ")";
        std::snprintf(line, sizeof line, "%-58s %-6s %10s %10s %8s  %-20s %s\n", name.c_str(),
            figure.better == Better::Lower ? "lower" : "higher", format(shell).c_str(), format(floor).c_str(),
            ratio.c_str(), describe(figure.target, figure.unit).c_str(),
            verdict(figure.target, shell, floor).c_str());
        out << line;
    }
    if (!m_unavailable.empty()) {
        out << "\nn/a:\n";
        for (const auto& [what, reason] : m_unavailable)
            out << "  " << what << ": " << reason << "\n";
    }
}

} // namespace corvane::bench
