#include "bench/floor/floor_commands.hpp"

namespace corvane::bench {

namespace {

FloorAnswer json_answer(nlohmann::json value)
{
    return FloorAnswer { FloorAnswer::Kind::Json, value.dump(), nullptr, {} };
}

FloorAnswer error_answer(const std::string& message)
{
    return FloorAnswer { FloorAnswer::Kind::Error, nlohmann::json(message).dump(), nullptr, {} };
}

} // namespace

FloorAnswer FloorCommands::run(std::string_view key, const FloorPayload& payload)
{
    try {
        if (key == "plugin:app|version")
            return json_answer("1.0.3");
        if (key == "plugin:image|new")
            return new_image(payload);
        if (key == "plugin:image|rgba") {
            if (!m_pixels)
                return error_answer("no image");
            return FloorAnswer { FloorAnswer::Kind::Bytes, {}, m_pixels, {} };
        }
        if (key == "plugin:event|listen")
            return listen(payload);
        if (key == "plugin:event|emit")
            return emit(payload);
    } catch (const nlohmann::json::exception& error) {
        return error_answer(error.what());
    }
    return error_answer("Command " + std::string(key) + " not found");
}

FloorAnswer FloorCommands::new_image(const FloorPayload& payload)
{
    const auto& rgba = payload.json.at("rgba");
    auto pixels = std::make_shared<ByteBuffer>();
    pixels->reserve(rgba.size());
    for (const auto& value : rgba)
        pixels->push_back(value.get<std::uint8_t>());
    m_pixels = std::move(pixels);
    return json_answer(1);
}

FloorAnswer FloorCommands::listen(const FloorPayload& payload)
{
    const std::uint32_t id = m_next_listener++;
    m_listeners[payload.json.at("event").get<std::string>()].push_back(id);
    return json_answer(id);
}

FloorAnswer FloorCommands::emit(const FloorPayload& payload) const
{
    const auto name = payload.json.at("event").get<std::string>();
    FloorAnswer answer = json_answer(nullptr);
    auto found = m_listeners.find(name);
    if (found == m_listeners.end())
        return answer;
    const auto event_payload = payload.json.contains("payload") ? payload.json["payload"] : nlohmann::json();
    answer.script = "window.__floorDispatch({event: " + nlohmann::json(name).dump()
        + ", payload: " + event_payload.dump() + "}, " + nlohmann::json(found->second).dump() + ")";
    return answer;
}

} // namespace corvane::bench
