/*
 * Runs the benchmark page's commands and returns each result as a value the transport can send.
 * run picks the command by its key, and the commands share the object's state: the last image's
 * pixels and the listener ids of each event. new_image must succeed before the pixels can be read,
 * and emit produces a script only for events that listen has recorded. JSON exceptions thrown by a
 * command become error answers.
 */
#include "bench/floor/floor_commands.hpp"

namespace corvane::bench {

namespace {

FloorAnswer json_answer(nlohmann::json value)
{
    return FloorAnswer { FloorAnswer::Kind::Json, value.dump(), nullptr, {} };
}

// The message is dumped as a JSON string, quotes and escapes included, so the page can parse
// errors as it does results.
FloorAnswer error_answer(const std::string& message)
{
    return FloorAnswer { FloorAnswer::Kind::Error, nlohmann::json(message).dump(), nullptr, {} };
}

// Reads the top-level "rgba" array of the arguments straight into bytes, without building a JSON
// tree of four million numbers; every other member is skipped.
class RgbaReader : public nlohmann::json_sax<nlohmann::json> {
public:
    // Appends to the caller's buffer, which must outlive the reader. Returning false from a
    // callback stops the parse and makes sax_parse return false.
    explicit RgbaReader(ByteBuffer& pixels)
        : m_pixels(pixels)
    {
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t value) override { return pixel(value); }
    // A value too large for the signed type wraps to a negative one, which pixel then refuses
    // inside the array.
    bool number_unsigned(number_unsigned_t value) override
    {
        return pixel(static_cast<number_integer_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return !in_rgba(); }
    bool string(string_t&) override { return !in_rgba(); }
    bool binary(binary_t&) override { return !in_rgba(); }
    bool start_object(std::size_t) override { return enter(false); }
    bool key(string_t& name) override
    {
        // Only a key of the outermost object counts, so an "rgba" member of a nested object is
        // skipped like the rest.
        m_key_is_rgba = m_depth == 1 && name == "rgba";
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(m_depth == 1 && m_key_is_rgba); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    // True only directly inside the array; numbers in an array nested within it are at a greater
    // depth and are ignored.
    [[nodiscard]] bool in_rgba() const { return m_rgba_depth != 0 && m_depth == m_rgba_depth; }
    bool pixel(number_integer_t value)
    {
        if (!in_rgba())
            return true;
        if (value < 0 || value > 255)
            return false;
        m_pixels.push_back(static_cast<std::uint8_t>(value));
        return true;
    }
    // For {"rgba":[1,2],"width":1} the object makes the depth 1 and the array makes it 2, which is
    // remembered as the pixels' depth. Once the array closes, that mark is 0 again, so the width
    // is not taken for a pixel.
    bool enter(bool rgba)
    {
        ++m_depth;
        if (rgba)
            m_rgba_depth = m_depth;
        return true;
    }
    bool leave()
    {
        // Compare before decrementing: the depth still belongs to the container being closed.
        if (m_depth == m_rgba_depth)
            m_rgba_depth = 0;
        --m_depth;
        return true;
    }

    ByteBuffer& m_pixels;
    int m_depth = 0;
    int m_rgba_depth = 0;
    bool m_key_is_rgba = false;
};

} // namespace

nlohmann::json FloorPayload::parse() const
{
    // No arguments read as an empty object, so a command asking for a required member gets the
    // library's exception, which run turns into an error answer.
    return json_text.empty() ? nlohmann::json::object() : nlohmann::json::parse(json_text);
}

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
            // The answer shares ownership of the pixels, so they stay valid even if a later image
            // replaces m_pixels.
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
    // Pixels go into a fresh buffer that replaces the old one only after a complete parse, so bad
    // arguments leave the previous image readable.
    auto pixels = std::make_shared<ByteBuffer>();
    RgbaReader reader(*pixels);
    if (!nlohmann::json::sax_parse(payload.json_text, &reader))
        return error_answer("invalid image arguments");
    m_pixels = std::move(pixels);
    return json_answer(1);
}

FloorAnswer FloorCommands::listen(const FloorPayload& payload)
{
    // The id is taken before the arguments are parsed, so a failed call leaves a gap but never a
    // repeated id. The first id is 0.
    const std::uint32_t id = m_next_listener++;
    m_listeners[payload.parse().at("event").get<std::string>()].push_back(id);
    return json_answer(id);
}

FloorAnswer FloorCommands::emit(const FloorPayload& payload) const
{
    const nlohmann::json arguments = payload.parse();
    const auto name = arguments.at("event").get<std::string>();
    // An event nobody listens to is still a success: the answer is null, with no script.
    FloorAnswer answer = json_answer(nullptr);
    auto found = m_listeners.find(name);
    if (found == m_listeners.end())
        return answer;
    const auto event_payload = arguments.contains("payload") ? arguments["payload"] : nlohmann::json();
    // Listeners 0 and 3 of "cart" with payload {"n":1} give window.__floorDispatch({event: "cart",
    // payload: {"n":1}}, [0,3]). A missing payload is written as null.
    answer.script = "window.__floorDispatch({event: " + nlohmann::json(name).dump()
        + ", payload: " + event_payload.dump() + "}, " + nlohmann::json(found->second).dump() + ")";
    return answer;
}

} // namespace corvane::bench
