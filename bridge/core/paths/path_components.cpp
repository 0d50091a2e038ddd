#include "bridge/core/paths/path_components.hpp"

namespace corvane::bridge {

std::vector<PathComponent> path_components(std::string_view path)
{
    std::vector<PathComponent> components;
    std::size_t position = 0;
    if (path.starts_with('/')) {
        components.push_back({ PathComponent::Kind::Root, path.substr(0, 1) });
        position = 1;
    }
    bool first = true;
    while (position <= path.size()) {
        std::size_t end = path.find('/', position);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view piece = path.substr(position, end - position);
        if (piece == "..")
            components.push_back({ PathComponent::Kind::Parent, piece });
        else if (piece == ".") {
            if (first && components.empty())
                components.push_back({ PathComponent::Kind::Current, piece });
        } else if (!piece.empty())
            components.push_back({ PathComponent::Kind::Name, piece });
        first = false;
        position = end + 1;
    }
    return components;
}

std::string push_path(std::string base, std::string_view tail)
{
    if (tail.starts_with('/'))
        return std::string(tail);
    if (!base.empty() && !base.ends_with('/'))
        base += '/';
    base += tail;
    return base;
}

} // namespace corvane::bridge
