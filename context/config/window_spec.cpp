#include "context/config/window_spec.hpp"

#include "context/config/product.hpp"

namespace corvane::context {

WindowSpec main_window_spec()
{
    WindowSpec spec;
    spec.label = "main";
    spec.create = true;
    spec.url = AppPath { "index.html" };
    spec.drag_drop_enabled = true;
    spec.center = false;
    spec.width = 1200.0;
    spec.height = 800.0;
    spec.min_width = 360.0;
    spec.min_height = 600.0;
    spec.title = std::string(product::name);
    // Every other field keeps the record default, which is also the value of `main`.
    return spec;
}

} // namespace corvane::context
