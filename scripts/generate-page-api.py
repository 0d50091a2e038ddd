#!/usr/bin/env python3
"""Writes the page API reference of docs/page-api.md and the declarations of docs/corvane-shell.d.ts
from their one description, docs/page-api.json.

Usage: generate-page-api.py [--check]
Only the parts between the files' "generated: NAME" and "end of generated: NAME" marker lines are
written; the prose and declarations around them are kept as they are. With --check nothing is
written: the script fails, showing the difference, when a file is not what the description gives.
Standard library only, so it runs on a bare Debian system.
"""

import difflib
import json
import re
import sys
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DESCRIPTION = ROOT / "docs" / "page-api.json"
DOCUMENT = ROOT / "docs" / "page-api.md"
DECLARATIONS = ROOT / "docs" / "corvane-shell.d.ts"

# Primitive type names and how TypeScript spells them.
PRIMITIVES = {
    "string": "string",
    "boolean": "boolean",
    "number": "number",
    "integer": "number",
    "u8": "number",
    "u32": "number",
    "index": "number",
    "null": "null",
    "json": "unknown",
    "bytes": "ArrayBuffer",
    "never": "never",
}
IDENTIFIER = re.compile(r"^[A-Za-z_$][A-Za-z0-9_$]*$")


class DescriptionError(Exception):
    pass


def reject_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise DescriptionError(f"{DESCRIPTION.name}: {key!r} appears twice in one object")
        seen[key] = value
    return seen


def load_description():
    with DESCRIPTION.open(encoding="utf-8") as file:
        return json.load(file, object_pairs_hook=reject_duplicates)


# Type expressions --------------------------------------------------------------------------------


def check_type(expression, names, where):
    """Fails on a type expression that names an unknown type or has no known form."""
    if isinstance(expression, str):
        if expression not in PRIMITIVES and expression not in names:
            raise DescriptionError(f"{where}: unknown type {expression!r}")
        return
    if not isinstance(expression, dict) or len(expression) != 1:
        raise DescriptionError(f"{where}: a type is a name or an object of one form, not {expression!r}")
    (form, content), = expression.items()
    if form == "literal":
        if not isinstance(content, (str, int, bool)):
            raise DescriptionError(f"{where}: a literal is a text, a number or a boolean")
    elif form in ("oneOf", "tuple"):
        for index, member in enumerate(content):
            check_type(member, names, f"{where}.{form}[{index}]")
    elif form == "list":
        check_type(content, names, f"{where}.list")
    elif form == "object":
        for member, member_type in content.items():
            check_type(member_type, names, f"{where}.{member}")
    else:
        raise DescriptionError(f"{where}: unknown type form {form!r}")


def ts_type(expression, nullable=False):
    """The TypeScript spelling of a type expression."""
    text = _ts_type(expression)
    if nullable and text not in ("unknown", "null") and not text.endswith(" | null"):
        text += " | null"
    return text


def _ts_type(expression):
    if isinstance(expression, str):
        return PRIMITIVES.get(expression, expression)
    (form, content), = expression.items()
    if form == "literal":
        return json.dumps(content)
    if form == "oneOf":
        return " | ".join(_ts_type(member) for member in content)
    if form == "tuple":
        return "[" + ", ".join(_ts_type(member) for member in content) + "]"
    if form == "list":
        element = _ts_type(content)
        return f"({element})[]" if " | " in element else f"{element}[]"
    members = [ts_member(name, member) for name, member in content.items()]
    return "{ " + "; ".join(members) + " }" if members else "{}"


def ts_member(name, expression):
    optional = name.endswith("?")
    name = name.rstrip("?")
    key = name if IDENTIFIER.match(name) else json.dumps(name)
    return f"{key}{'?' if optional else ''}: {ts_type(expression, nullable=optional)}"


# The description, resolved ------------------------------------------------------------------------


def resolve(description):
    """Checks the description and resolves its references: a list of groups, each with its commands,
    each command with its key, its arguments (None when it reads none) and its error texts."""
    types = description["types"]
    names = set(types)
    for name, entry in types.items():
        if not IDENTIFIER.match(name) or name in PRIMITIVES:
            raise DescriptionError(f"types.{name}: not a type name")
        allow_only(entry, {"type", "ts", "about"}, f"types.{name}")
        check_type(entry["type"], names, f"types.{name}")
        require_text(entry, "about", f"types.{name}")
    for name, entry in description["events"].items():
        if not re.fullmatch(r"shell://[a-z-]+", name):
            raise DescriptionError(f"events.{name}: the shell's events are named shell://...")
        allow_only(entry, {"payload", "about"}, f"events.{name}")
        check_type(entry["payload"], names, f"events.{name}")
        require_text(entry, "about", f"events.{name}")
    shared_arguments = description["arguments"]
    for name, argument in shared_arguments.items():
        check_argument(argument, names, f"arguments.{name}")
    error_sets = description["errors"]

    groups = []
    for group_name, group in description["groups"].items():
        allow_only(group, {"about", "commands"}, f"groups.{group_name}")
        require_text(group, "about", f"groups.{group_name}")
        commands = []
        for command_name, command in group["commands"].items():
            where = f"groups.{group_name}.{command_name}"
            key = f"plugin:{group_name}|{command_name}"
            allow_only(command, {"args", "result", "answer", "errors"}, where)
            if "args" not in command or "result" not in command:
                raise DescriptionError(f"{where}: every command has its args and its result")
            arguments = None
            if command["args"] is not None:
                arguments = []
                for argument in command["args"]:
                    if isinstance(argument, str):
                        if argument not in shared_arguments:
                            raise DescriptionError(f"{where}: no shared argument {argument!r}")
                        argument = shared_arguments[argument]
                    check_argument(argument, names, where)
                    arguments.append(argument)
                if len({argument["name"] for argument in arguments}) != len(arguments):
                    raise DescriptionError(f"{where}: an argument is named twice")
            check_type(command["result"], names, f"{where}.result")
            errors = []
            for error in command.get("errors", []):
                if error.startswith("@"):
                    if error[1:] not in error_sets:
                        raise DescriptionError(f"{where}: no error set {error!r}")
                    errors.append(error_sets[error[1:]])
                else:
                    errors.append({"texts": [error]})
            if command["result"] == "never" and not errors:
                raise DescriptionError(f"{where}: a command that never answers says how it fails")
            if command["result"] != "never":
                require_text(command, "answer", where)
            if command["result"] == "null" and not command["answer"].startswith("`null`"):
                raise DescriptionError(f"{where}: the answer of a command that answers null begins with `null`")
            commands.append(
                {
                    "key": key,
                    "name": command_name,
                    "arguments": arguments,
                    "result": command["result"],
                    "answer": command.get("answer"),
                    "errors": errors,
                }
            )
        groups.append({"name": group_name, "about": group["about"], "commands": commands})
    return groups


def require_text(entry, member, where):
    if not isinstance(entry.get(member), str) or not entry[member]:
        raise DescriptionError(f"{where}: {member} is missing")


def check_argument(argument, names, where):
    if not isinstance(argument, dict) or not IDENTIFIER.match(argument.get("name", "")):
        raise DescriptionError(f"{where}: an argument has a name")
    check_type(argument["type"], names, f"{where}.{argument['name']}")
    allow_only(argument, {"name", "type", "optional", "about"}, f"{where}.{argument['name']}")


def allow_only(entry, members, where):
    unknown = set(entry) - members
    if unknown:
        raise DescriptionError(f"{where}: unknown members {sorted(unknown)}")


# docs/corvane-shell.d.ts --------------------------------------------------------------------------

INDENT = "    "


def jsdoc(text, indent, width=110):
    """A documentation comment, on one line when it fits."""
    text = text.replace("*/", "*\\/")
    if len(indent) + len(text) + 7 <= width:
        return [f"{indent}/** {text} */"]
    paragraphs = [textwrap.wrap(paragraph, width - len(indent) - 3) for paragraph in text.split("\n")]
    lines = [f"{indent}/**"]
    for paragraph in paragraphs:
        lines += [f"{indent} * {line}" for line in paragraph]
    return lines + [f"{indent} */"]


def sentence(text):
    return text[0].upper() + text[1:] + ("" if text.endswith(".") else ".")


def declaration_types(description):
    lines = []
    for name, entry in description["types"].items():
        lines += jsdoc(entry["about"], INDENT)
        if "ts" in entry:
            lines.append(INDENT + entry["ts"])
        elif isinstance(entry["type"], dict) and "object" in entry["type"]:
            lines.append(f"{INDENT}interface {name} {{")
            for member, member_type in entry["type"]["object"].items():
                lines.append(f"{INDENT * 2}{ts_member(member, member_type)};")
            lines.append(INDENT + "}")
        else:
            lines.append(f"{INDENT}type {name} = {ts_type(entry['type'])};")
    return lines


def declaration_events(description):
    lines = [INDENT + "/** The shell's own events: each name with its payload. */", INDENT + "interface ShellEvents {"]
    for name, entry in description["events"].items():
        lines += jsdoc(sentence(entry["about"]), INDENT * 2)
        lines.append(f"{INDENT * 2}{json.dumps(name)}: {ts_type(entry['payload'])};")
    lines.append(INDENT + "}")
    return lines


def ts_arguments(arguments):
    if arguments is None:
        return "Record<string, unknown>"
    if not arguments:
        return "Record<string, never>"
    members = [ts_member(a["name"] + ("?" if a.get("optional") else ""), a["type"]) for a in arguments]
    return "{ " + "; ".join(members) + " }"


def declaration_commands(groups):
    lines = [INDENT + "/** Every command a store page may invoke: its arguments and its result. */", INDENT + "interface Commands {"]
    for group in groups:
        for command in group["commands"]:
            summary = sentence(command["answer"] or "Fails")
            errors = error_list(command["errors"], plain=True)
            if errors:
                summary += "\nErrors: " + errors
            lines += jsdoc(summary, INDENT * 2)
            lines.append(
                f"{INDENT * 2}{json.dumps(command['key'])}: "
                f"{{ args: {ts_arguments(command['arguments'])}; result: {ts_type(command['result'])} }};"
            )
    lines.append(INDENT + "}")
    return lines


# docs/page-api.md ---------------------------------------------------------------------------------


def code(text):
    """A Markdown code span of `text`, fenced with more backticks than it holds."""
    longest = max((len(run) for run in re.findall(r"`+", text)), default=0)
    fence = "`" * (longest + 1)
    padding = " " if text.startswith("`") or text.endswith("`") else ""
    return f"{fence}{padding}{text}{padding}{fence}"


def quoted(text):
    return f'"{text}"'


def error_list(errors, plain=False):
    """The errors of a command: named sets by their phrase, other texts quoted."""
    parts = []
    for error in errors:
        if "doc" in error and not plain:
            parts.append(f"{error['doc']} (see Shared error texts)")
        else:
            parts += [quoted(text) for text in error["texts"]]
    return ", ".join(dict.fromkeys(parts))


def document_events(description):
    lines = ["| Event | Payload |", "|---|---|"]
    for name, entry in description["events"].items():
        payload = ts_type(entry["payload"])
        lines.append(f"| `{name}` | {code(payload).replace('|', chr(92) + '|')}: {entry['about']} |")
    return lines


def document_reference(description, groups):
    lines = ["## Shared types", ""]
    lines.append(
        "The names are those of `corvane-shell.d.ts` (namespace `CorvaneShell`). A member marked `?` may "
        "be left out or set to `null`."
    )
    lines.append("")
    for name, entry in description["types"].items():
        lines.append(f"- `{name}`: {code(ts_type(entry['type']))}. {entry['about']}")
    lines += ["", "## Shared error texts", ""]
    lines.append("A `{name}` in an error text stands for a value the shell fills in.")
    lines.append("")
    for name, entry in description["errors"].items():
        if "doc" in entry:
            texts = ", ".join(quoted(text) for text in entry["texts"])
            lines.append(f"- {entry['doc'][0].upper() + entry['doc'][1:]}: {texts}")
    lines += ["", "## Commands", ""]
    lines.append("Every command granted to the store's page, by group.")
    for group in groups:
        lines += ["", f"### Group `{group['name']}`", "", group["about"]]
        for command in group["commands"]:
            lines += ["", f"### `{command['key']}`", ""]
            lines += document_command(command)
    return lines


def document_command(command):
    if command["result"] == "never":
        return [f"{command['answer'] or 'Fails'} with {error_list(command['errors'])}."]
    arguments = command["arguments"]
    if arguments is None:
        listed = "none read"
    elif not arguments:
        listed = "none"
    else:
        parts = []
        for argument in arguments:
            optional = argument.get("optional", False)
            text = code(f"{argument['name']}{'?' if optional else ''}: {ts_type(argument['type'])}")
            if argument.get("about"):
                text += f" ({argument['about']})"
            parts.append(text)
        listed = ", ".join(parts)
    lines = [f"- Arguments: {listed}"]
    if command["result"] == "null":
        lines.append(f"- Result: {command['answer']}")
    else:
        lines.append(f"- Result ({code(ts_type(command['result']))}): {command['answer']}")
    if command["errors"]:
        lines.append(f"- Errors: {error_list(command['errors'])}")
    return lines


# Regions ------------------------------------------------------------------------------------------


def replace_regions(path, regions):
    """The text of `path` with each generated region replaced by its lines."""
    text = path.read_text(encoding="utf-8")
    for name, lines in regions.items():
        begin = re.search(rf"^.*\bgenerated: {re.escape(name)}\b.*\n", text, re.MULTILINE)
        end = re.search(rf"^.*\bend of generated: {re.escape(name)}\b.*$", text, re.MULTILINE)
        if not begin or not end or end.start() < begin.end():
            raise DescriptionError(f"{path.relative_to(ROOT)}: no region 'generated: {name}'")
        text = text[: begin.end()] + "".join(line.rstrip() + "\n" for line in lines) + text[end.start():]
    return text


def main(arguments):
    check = arguments == ["--check"]
    if arguments and not check:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        description = load_description()
        groups = resolve(description)
        outputs = {
            DOCUMENT: replace_regions(
                DOCUMENT,
                {
                    "events": document_events(description),
                    "reference": [""] + document_reference(description, groups) + [""],
                },
            ),
            DECLARATIONS: replace_regions(
                DECLARATIONS,
                {
                    "types": declaration_types(description),
                    "events": declaration_events(description),
                    "commands": declaration_commands(groups),
                },
            ),
        }
    except (DescriptionError, KeyError, TypeError, ValueError) as error:
        print(f"generate-page-api: {error}", file=sys.stderr)
        return 1
    stale = []
    for path, text in outputs.items():
        current = path.read_text(encoding="utf-8")
        if current == text:
            continue
        if check:
            stale.append(path)
            sys.stdout.writelines(
                difflib.unified_diff(
                    current.splitlines(keepends=True),
                    text.splitlines(keepends=True),
                    f"{path.relative_to(ROOT)} (committed)",
                    f"{path.relative_to(ROOT)} (from {DESCRIPTION.relative_to(ROOT)})",
                )
            )
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print(
            "generate-page-api: "
            + ", ".join(str(path.relative_to(ROOT)) for path in stale)
            + " differ from docs/page-api.json; run scripts/generate-page-api.py",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
