#pragma once

#include "bridge/core/resources/resource_tables.hpp"
#include "bridge/groups/table_group.hpp"

#include <memory>

namespace corvane::bridge {

// "image": RGBA images held in the calling web view's resource registry. Images cannot be decoded
// from encoded bytes or files in this build. Every command answers at once.
class ImageGroup final : public TableGroup<ImageGroup> {
public:
    static constexpr std::string_view k_from_bytes_unsupported
        = "reading an image from bytes is not supported by this build";
    static constexpr std::string_view k_from_path_unsupported
        = "reading an image from a file path is not supported by this build";

    // Images go into the calling web view's registry of `tables`.
    explicit ImageGroup(std::shared_ptr<ResourceTables> tables)
        : m_tables(std::move(tables))
    {
    }

    std::string_view name() const override { return "image"; }

    static void create(ImageGroup& group, CommandCall call, CommandResponder responder);
    static void from_bytes(ImageGroup& group, CommandCall call, CommandResponder responder);
    static void from_path(ImageGroup& group, CommandCall call, CommandResponder responder);
    static void rgba(ImageGroup& group, CommandCall call, CommandResponder responder);
    static void size(ImageGroup& group, CommandCall call, CommandResponder responder);

    // "new" reads its pixels straight from the request's JSON text; the two commands that always
    // fail read nothing, so no tree is built for them either.
    static constexpr CommandTable<ImageGroup, 5> k_commands = { {
        { "new", &ImageGroup::create, ArgumentForm::Text },
        { "from_bytes", &ImageGroup::from_bytes, ArgumentForm::Text },
        { "from_path", &ImageGroup::from_path, ArgumentForm::Text },
        { "rgba", &ImageGroup::rgba },
        { "size", &ImageGroup::size },
    } };

private:
    std::shared_ptr<ResourceRegistry> registry_of(const CommandCall& call) const;

    std::shared_ptr<ResourceTables> m_tables;
};

} // namespace corvane::bridge
