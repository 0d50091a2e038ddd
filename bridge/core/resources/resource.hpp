#pragma once

#include <cstdint>

namespace corvane::bridge {

// A resource id as pages see it: an unsigned 32-bit number, not sequential.
using ResourceId = std::uint32_t;

// An object a page created through a command (an image, a menu, a menu item) and refers to by
// its resource id. Commands look entries up by their concrete type, so an id that holds another
// kind of object is as invalid as an unknown one.
class Resource {
public:
    virtual ~Resource() = default;

protected:
    Resource() = default;
    Resource(const Resource&) = default;
    Resource& operator=(const Resource&) = default;
};

} // namespace corvane::bridge
