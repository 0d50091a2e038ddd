#include "bridge/groups/image_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "bridge/core/command/command_args.hpp"
#include "bridge/core/command/new_image_args.hpp"
#include "bridge/core/protocol/bounded_json.hpp"
#include "bridge/core/resources/image.hpp"

namespace corvane::bridge {

std::shared_ptr<ResourceRegistry> ImageGroup::registry_of(const CommandCall& call) const
{
    return m_tables->webview(call.webview_label, call.window_label);
}

void ImageGroup::create(ImageGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto pixels = CORVANE_TRY(read_new_image_args(call.command, call.body));
        // The pixels came as JSON, text or a tree of one number per byte: let it go before the
        // image is stored (a tree without the copy its destructor would make).
        if (auto* arguments = std::get_if<nlohmann::json>(&call.body))
            release_page_json(*arguments);
        call.body = nlohmann::json();
        auto image = std::make_shared<Image>(std::move(pixels));
        return nlohmann::json(CORVANE_TRY(group.registry_of(call)->add(std::move(image))));
    });
}

void ImageGroup::from_bytes(ImageGroup&, CommandCall, CommandResponder responder)
{
    answer(std::move(responder),
        []() -> Result<nlohmann::json> { return Error(std::string(k_from_bytes_unsupported)); });
}

void ImageGroup::from_path(ImageGroup&, CommandCall, CommandResponder responder)
{
    answer(std::move(responder),
        []() -> Result<nlohmann::json> { return Error(std::string(k_from_path_unsupported)); });
}

void ImageGroup::rgba(ImageGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<std::vector<std::uint8_t>> {
        auto rid = CORVANE_TRY(CommandArgs(call.command, call.body).required<ResourceId>("rid"));
        std::shared_ptr<Image> image = CORVANE_TRY(group.registry_of(call)->get<Image>(rid));
        return image->pixels().rgba;
    });
}

void ImageGroup::size(ImageGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::ordered_json> {
        auto rid = CORVANE_TRY(CommandArgs(call.command, call.body).required<ResourceId>("rid"));
        std::shared_ptr<Image> image = CORVANE_TRY(group.registry_of(call)->get<Image>(rid));
        return nlohmann::ordered_json { { "width", image->pixels().width },
            { "height", image->pixels().height } };
    });
}

} // namespace corvane::bridge
