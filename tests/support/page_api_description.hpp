#pragma once

#include "context/support/result.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvane::testing {

// docs/page-api.json, the one description of the page API (docs/page-api.md and
// docs/corvane-shell.d.ts are generated from it), as the tests read it: every granted command with
// its arguments, result type and error texts, and the shell's events with their payload types. The
// tests check the command tables, the shell's events and the real answers against it.
class PageApiDescription {
public:
    struct Argument {
        std::string name;
        nlohmann::json type;
        bool optional = false;
    };
    struct Command {
        std::string key; // "plugin:" + group + "|" + name
        std::string group;
        std::string name;
        // In the order the command reads them; empty for a command that reads none.
        std::vector<Argument> arguments;
        nlohmann::json result;
        // The texts it may fail with; "{name}" stands for any text.
        std::vector<std::string> errors;
    };

    // The description in the source tree.
    static Result<PageApiDescription> load();
    static Result<PageApiDescription> from_json(const nlohmann::json& description);

    // By key.
    const std::map<std::string, Command>& commands() const { return m_commands; }
    const Command* command(const std::string& key) const;
    // Event name to payload type.
    const std::map<std::string, nlohmann::json>& events() const { return m_events; }

    // Where `value` is not of `type` (a type expression of the description), one line each, as
    // "$.size.width: expected u32, got -1"; empty when it is. A "bytes" result is an ArrayBuffer in
    // the page, which JSON cannot hold: it never matches here.
    std::vector<std::string> mismatches(const nlohmann::json& type, const nlohmann::json& value) const;
    // Whether a command's failure text is one it declares, or the argument error naming one of its
    // arguments.
    bool declares_error(const Command& command, const std::string& text) const;

private:
    void check(const nlohmann::json& type, const nlohmann::json& value, const std::string& path,
        std::vector<std::string>& found) const;

    std::map<std::string, nlohmann::json> m_types;
    std::map<std::string, Command> m_commands;
    std::map<std::string, nlohmann::json> m_events;
};

} // namespace corvane::testing
