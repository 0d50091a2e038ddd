#include "bridge/core/command/streamed_args.hpp"

#include <algorithm>

namespace corvane::bridge {

namespace {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Builds one value from the parser's events the way the parser's own tree builder does; in an
// object the last of repeated keys wins.
class ValueBuilder {
public:
    void begin(Json& root) { m_root = &root; }
    bool active() const { return m_root != nullptr; }

    void value(Json scalar)
    {
        *slot() = std::move(scalar);
        finish_when_closed();
    }
    void open(Json container)
    {
        Json* at = slot();
        *at = std::move(container);
        m_open.push_back(at);
    }
    void key(const std::string& name) { m_key = name; }
    void close()
    {
        m_open.pop_back();
        finish_when_closed();
    }

private:
    // Where the next value goes. Only the innermost open container grows, so the pointers to the
    // outer ones stay valid.
    Json* slot()
    {
        if (m_open.empty())
            return m_root;
        Json& container = *m_open.back();
        if (container.is_array())
            return &container.emplace_back();
        return &container[m_key];
    }
    void finish_when_closed()
    {
        if (m_open.empty())
            m_root = nullptr;
    }

    Json* m_root = nullptr; // the value being built; null when none is
    std::vector<Json*> m_open;
    std::string m_key;
};

// The parser's handler: follows the depth, routes each member of the top-level object by its key
// and feeds the byte array's elements through the same reader as a tree's elements.
class ArgumentScanner {
public:
    ArgumentScanner(std::string_view bytes_key, std::initializer_list<std::string_view> keys, Json& named,
        std::optional<Result<Bytes>>& bytes)
        : m_bytes_key(bytes_key)
        , m_keys(keys)
        , m_named(named)
        , m_bytes(bytes)
    {
    }

    bool null()
    {
        return scalar([] { return Json(nullptr); });
    }
    bool boolean(bool value)
    {
        return scalar([value] { return Json(value); });
    }
    bool number_integer(Json::number_integer_t value)
    {
        return scalar([value] { return Json(value); });
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        return scalar([value] { return Json(value); });
    }
    bool number_float(Json::number_float_t value, const Json::string_t&)
    {
        return scalar([value] { return Json(value); });
    }
    bool string(Json::string_t& value)
    {
        return scalar([&value] { return Json(value); });
    }
    bool binary(Json::binary_t&) { return true; } // not in JSON text
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name)
    {
        if (m_builder.active())
            m_builder.key(name);
        else if (m_depth == 1 && m_top_is_object)
            m_route = route_of(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        m_bytes = Result<Bytes>(Error(error.what()));
        return false;
    }

private:
    enum class Route { PassOver, Named, ByteArray };

    Route route_of(const std::string& name)
    {
        m_key = name;
        if (name == m_bytes_key)
            return Route::ByteArray;
        if (std::find(m_keys.begin(), m_keys.end(), name) != m_keys.end())
            return Route::Named;
        return Route::PassOver;
    }

    // The route of a value that starts now: that of its key when it is a member of the top-level
    // object, else to be passed over (or built, or streamed, by the caller's checks before).
    Route take_route()
    {
        if (m_depth != 1 || !m_top_is_object)
            return Route::PassOver;
        return std::exchange(m_route, Route::PassOver);
    }

    bool in_byte_array() const { return m_byte_array_depth != 0 && m_depth == m_byte_array_depth; }

    template <typename Make> bool scalar(Make make)
    {
        if (m_builder.active()) {
            m_builder.value(make());
        } else if (in_byte_array()) {
            add_byte(make());
        } else {
            switch (take_route()) {
            case Route::ByteArray:
                m_bytes.reset(); // a later member of the same key replaces an earlier one
                [[fallthrough]];
            case Route::Named:
                m_named[m_key] = make();
                break;
            case Route::PassOver:
                break;
            }
        }
        return true;
    }

    bool open(Json container)
    {
        if (m_builder.active()) {
            m_builder.open(std::move(container));
        } else if (in_byte_array()) {
            add_byte(std::move(container)); // not a byte; what it holds is passed over
        } else {
            const bool top = m_depth == 0;
            switch (take_route()) {
            case Route::ByteArray:
                if (container.is_array()) {
                    m_named.erase(m_key);
                    m_bytes = Result<Bytes>(Bytes());
                    m_byte_array_depth = m_depth + 1;
                    break;
                }
                m_bytes.reset();
                [[fallthrough]];
            case Route::Named:
                m_builder.begin(m_named[m_key]);
                m_builder.open(std::move(container));
                break;
            case Route::PassOver:
                m_top_is_object = m_top_is_object || (top && container.is_object());
                break;
            }
        }
        ++m_depth;
        return true;
    }

    bool close()
    {
        --m_depth;
        if (m_builder.active())
            m_builder.close();
        else if (m_byte_array_depth != 0 && m_depth < m_byte_array_depth)
            m_byte_array_depth = 0;
        return true;
    }

    // One element of the byte array, read as a tree's element is read; the first that is not a
    // byte ends the reading with its detail.
    void add_byte(const Json& element)
    {
        Result<Bytes>& bytes = *m_bytes;
        if (!bytes)
            return;
        auto byte = ArgReader<std::uint8_t>::read(element);
        if (!byte) {
            bytes = Result<Bytes>(std::move(byte).error());
            return;
        }
        bytes->push_back(*byte);
    }

    std::string_view m_bytes_key;
    std::initializer_list<std::string_view> m_keys;
    Json& m_named;
    std::optional<Result<Bytes>>& m_bytes;

    int m_depth = 0; // containers open around the next event
    bool m_top_is_object = false;
    Route m_route = Route::PassOver; // of the member whose key came last
    std::string m_key;
    int m_byte_array_depth = 0; // the depth of the byte array's elements while in it, else 0
    ValueBuilder m_builder;
};

} // namespace

StreamedArgs::StreamedArgs(std::string_view command, const PageJsonText& text, std::string_view bytes_key,
    std::initializer_list<std::string_view> keys)
    : m_command(command)
    , m_bytes_key(bytes_key)
    , m_named(Json::object())
{
    ArgumentScanner scanner(bytes_key, keys, std::get<Json>(m_named), m_bytes);
    // The text is checked, so the parser cannot fail; if it did, its text would be the error of
    // the byte array (parse_error above).
    (void)Json::sax_parse(text.text(), &scanner);
}

Result<std::vector<std::uint8_t>> StreamedArgs::take_bytes()
{
    CommandArgs args(m_command, m_named);
    if (!m_bytes)
        return args.required<Bytes>(m_bytes_key);
    if (!*m_bytes)
        return args.error(m_bytes_key, m_bytes->error().message);
    return std::move(**m_bytes);
}

} // namespace corvane::bridge
