#!/usr/bin/python3
"""Mutation check: does the test suite notice small faults in the lines a change touched?

Puts one small fault at a time into the product lines (C++ and page scripts under app/, bridge/,
context/ and host/) that changed between COMMIT and HEAD, rebuilds, and runs the tests most likely
to catch it first (the unit executable of the mutated folder and the tests that include the mutated
unit's header), then, when they all pass, the whole plain suite. A mutant that makes a test fail is
killed; one that passes everything survived, and its patch is shown. Mutants that do not compile
are counted apart and leave the ratio alone.

    scripts/mutate.py --since 7e4a5e3                  every mutant of the change since 7e4a5e3
    scripts/mutate.py --since main --cores 6,7         on these cores only (two mutants at a time)
    scripts/mutate.py --since main --list              the mutants, without building anything
    scripts/mutate.py --since main --only 'url|path'   only files whose path matches

Mutants are built in trees of their own (git worktrees of HEAD under --workdir, each with its ci
build, kept for the next run), one per job, so they build and run side by side. Not part of
scripts/test.sh: it takes minutes per mutant that survives the first tests.
"""

import argparse
import concurrent.futures
import dataclasses
import difflib
import functools
import os
import queue
import re
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PRODUCT_DIRS = ("app", "bridge", "context", "host")
SOURCE_SUFFIXES = (".cpp", ".hpp", ".js")
# Checked once per run; a mutant cannot make code badly formatted in a way worth a test.
ALWAYS_EXCLUDED_TESTS = r"format\..*"
OPERATORS = ("condition", "comparison", "logical", "constant", "return", "call", "arguments")

KEYWORDS = {
    "return", "if", "while", "for", "switch", "case", "default", "do", "else", "break", "continue",
    "goto", "throw", "delete", "new", "const", "auto", "let", "var", "static", "constexpr", "using",
    "typedef", "struct", "class", "enum", "namespace", "template", "public", "private", "protected",
    "try", "catch", "function", "yield", "co_return", "co_await", "sizeof", "decltype", "typeof",
    "static_assert", "operator",
}


@dataclasses.dataclass
class Mutant:
    path: str  # relative to the root
    first: int  # 0-based index of the first replaced line
    original: list  # the lines replaced, with their newlines
    replacement: list
    operator: str
    description: str

    @property
    def name(self):
        return f"{self.path}:{self.first + 1} {self.operator}: {self.description}"

    def patch(self, lines):
        mutated = lines[: self.first] + self.replacement + lines[self.first + len(self.original):]
        return "".join(difflib.unified_diff(lines, mutated, "a/" + self.path, "b/" + self.path, n=2))


# --- reading source lines -----------------------------------------------------------------------


def masked(line, javascript):
    """The line with string contents blanked (quotes kept) and any comment cut off, and the spans
    of its string literals. Indexes stay those of the original line."""
    out = []
    strings = []
    i = 0
    quotes = "\"'`" if javascript else "\"'"
    while i < len(line):
        c = line[i]
        if line.startswith("//", i):
            break
        if line.startswith("/*", i):
            end = line.find("*/", i + 2)
            if end < 0:
                break
            out.append(" " * (end + 2 - i))
            i = end + 2
            continue
        digit_separator = (c == "'" and not javascript and i > 0 and line[i - 1].isalnum()
                           and i + 1 < len(line) and line[i + 1].isalnum())
        if c in quotes and not digit_separator:
            raw = not javascript and c == '"' and i > 0 and line[i - 1] == "R"
            if raw:
                delimiter = line[i + 1: line.find("(", i)] if "(" in line[i:] else ""
                end = line.find(")" + delimiter + '"', i)
                end = len(line) - 1 if end < 0 else end + len(delimiter) + 1
            else:
                end = i + 1
                while end < len(line) and line[end] != c:
                    end += 2 if line[end] == "\\" else 1
                end = min(end, len(line) - 1)
            out.append(c + "x" * (end - i - 1) + line[end])
            strings.append((i, end + 1))
            i = end + 1
            continue
        out.append(c)
        i += 1
    return "".join(out).rstrip("\n"), strings


def matching(text, open_at):
    """Index of the bracket closing the one at `open_at`, or -1 when it does not close on the line."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for i in range(open_at, len(text)):
        if text[i] in pairs:
            stack.append(pairs[text[i]])
        elif text[i] in ")]}":
            if not stack or stack.pop() != text[i]:
                return -1
            if not stack:
                return i
    return -1


def top_level_split(text, separator):
    """Splits at `separator` outside brackets; start indexes of the pieces."""
    depth = 0
    starts = [0]
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == separator and depth == 0:
            starts.append(i + 1)
    return starts


def skipped(code):
    stripped = code.strip()
    return (not stripped or stripped.startswith(("#", "*", "/*")) or stripped.startswith("static_assert")
            or stripped in ("{", "}", "};", "});", "})();"))


# --- operators ------------------------------------------------------------------------------------

COMPARISONS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==", "===": "!==",
               "!==": "==="}
COMPARISON = re.compile(r"(?<=\s)(===|!==|==|!=|<=|>=|<|>)(?=\s)")
LOGICAL = re.compile(r"(?<=\s)(&&|\|\|)(?=\s)")
INTEGER = re.compile(r"(?<![\w.'])(\d[\d']*)([uUlL]*)(?![\w.'(])")
BOOLEAN = re.compile(r"\b(true|false)\b")
CONDITION = re.compile(r"\b(if|while)\s*\(")
SINGLE_ASSIGNMENT = re.compile(r"(?<![=!<>+\-*/%&|^])=(?![=>])")
CALL_START = re.compile(r"[\w\]>)]\s*\(")
# A parameter ("const Url& url", "bool held = false"), not an argument: a swap would declare another
# function instead of calling this one with its arguments turned.
DECLARED = re.compile(r"(const\s+)?[\w:<>, ]+?[\s*&]+\w+(\s*=.*)?")


def replaced(line, start, end, text):
    return line[:start] + text + line[end:]


def line_mutants(line, code, strings, javascript):
    """(operator, description, new line) for the faults of one line."""
    out = []
    for m in CONDITION.finditer(code):
        open_at = m.end() - 1
        close = matching(code, open_at)
        if close < 0:
            continue
        inner = code[open_at + 1: close]
        # An init-statement ("if (auto x = f(); x)") keeps its place; the condition after it turns.
        begin = open_at + 1 + top_level_split(inner, ";")[-1]
        condition = code[begin:close]
        if not condition.strip() or SINGLE_ASSIGNMENT.search(condition) or condition.strip().startswith(
                ("auto", "const ", "let ", "var ")):
            continue
        text = line[begin:close].strip()
        lead = len(line[begin:close]) - len(line[begin:close].lstrip())
        out.append(("condition", f"{m.group(1)} ({text}) inverted",
                    replaced(line, begin + lead, close, f"!({text})")))
    for m in COMPARISON.finditer(code):
        new = COMPARISONS[m.group(1)]
        out.append(("comparison", f"'{m.group(1)}' -> '{new}'", replaced(line, m.start(), m.end(), new)))
    for m in LOGICAL.finditer(code):
        new = "||" if m.group(1) == "&&" else "&&"
        out.append(("logical", f"'{m.group(1)}' -> '{new}'", replaced(line, m.start(), m.end(), new)))
    for m in INTEGER.finditer(code):
        value = int(m.group(1).replace("'", ""))
        for new in ([value + 1, value - 1] if value > 0 else [1]):
            out.append(("constant", f"{m.group(1)} -> {new}", replaced(line, m.start(1), m.end(1), str(new))))
    for m in BOOLEAN.finditer(code):
        new = "false" if m.group(1) == "true" else "true"
        out.append(("constant", f"{m.group(1)} -> {new}", replaced(line, m.start(), m.end(), new)))
    for start, end in strings:
        quote = line[start]
        # A C++ character cannot be empty, nor a raw string lose its delimiters.
        if end - start > 2 and not (not javascript and (quote == "'" or code[:start].endswith("R"))):
            out.append(("constant", f"{line[start:end]} -> {quote}{quote}",
                        replaced(line, start + 1, end - 1, "")))
    for m in CALL_START.finditer(code):
        open_at = m.end() - 1
        before = code[:open_at].rstrip()
        word = re.search(r"(\w+)$", before)
        if word and word.group(1) in KEYWORDS:
            continue
        close = matching(code, open_at)
        if close < 0:
            continue
        inner = code[open_at + 1: close]
        starts = top_level_split(inner, ",")
        if len(starts) != 2:
            continue
        first = line[open_at + 1: open_at + starts[1]]
        second = line[open_at + 1 + starts[1]: close]
        if (not first.strip() or not second.strip() or first.strip() == second.strip()
                or any(DECLARED.fullmatch(a.strip()) for a in (first, second))):
            continue
        swapped = f"{second.strip()}, {first.strip()}"
        out.append(("arguments", f"({first.strip()}, {second.strip()}) swapped",
                    replaced(line, open_at + 1, close, swapped)))
    return out


def statement_mutants(lines, index, javascript, header):
    """Removals of the statement starting at lines[index]: a return, or a call (a statement may
    span up to eight lines). (operator, description, line count, replacement)."""
    code, _ = masked(lines[index], javascript)
    stripped = code.strip()
    indent = lines[index][: len(lines[index]) - len(lines[index].lstrip())]
    if stripped == "return;" or (javascript and stripped.startswith("return ") and stripped.endswith(";")
                                 and matching("(" + stripped[:-1] + ")", 0) == len(stripped)):
        return [("return", f"'{stripped}' removed", 1, [indent + ";\n"])]
    first_word = re.match(r"(?:await\s+)?([A-Za-z_]\w*)", stripped)
    # A header's statement-like lines are declarations (constructors, members).
    if header or not first_word or first_word.group(1) in KEYWORDS or "(" not in stripped:
        return []
    prefix = stripped[: stripped.index("(")]
    if not re.fullmatch(r"(?:await\s+)?[\w:.\->\[\]]+", prefix):
        return []
    text = ""
    for count in range(1, 9):
        if index + count > len(lines):
            return []
        text += masked(lines[index + count - 1], javascript)[0].strip() + " "
        if text.count("(") == text.count(")") and text.rstrip().endswith(";"):
            break
    else:
        return []
    statement = text.strip()
    depth_zero = "".join(c for i, c in enumerate(statement) if _depth(statement, i) == 0)
    if not statement.endswith(");") or SINGLE_ASSIGNMENT.search(depth_zero) or "{" in depth_zero:
        return []
    shown = lines[index].strip() + (" ..." if count > 1 else "")
    return [("call", f"'{shown}' removed", count, [indent + ";\n"])]


def _depth(text, at):
    depth = 0
    for c in text[:at]:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
    return depth


@functools.lru_cache(maxsize=None)
def committed_lines(path):
    """The lines of `path` at HEAD, which the mutants' trees hold."""
    text = subprocess.run(["git", "show", f"HEAD:{path}"], cwd=ROOT, check=True, capture_output=True,
                          text=True).stdout
    return text.splitlines(keepends=True)


def mutants_of(path, line_numbers, operators):
    lines = committed_lines(path)
    javascript = path.endswith(".js")
    out = []
    for index in sorted(line_numbers):
        if index >= len(lines):
            continue
        line = lines[index]
        code, strings = masked(line, javascript)
        if skipped(code):
            continue
        for operator, description, new in line_mutants(line, code, strings, javascript):
            out.append(Mutant(path, index, [line], [new], operator, description))
        for operator, description, count, replacement in statement_mutants(lines, index, javascript, path.endswith(".hpp")):
            out.append(Mutant(path, index, lines[index: index + count], replacement, operator, description))
    return [m for m in out if m.operator in operators and m.replacement != m.original]


def changed_lines(since, only):
    """{path: set of 0-based line indexes} of the product lines added or changed since `since`."""
    diff = subprocess.run(["git", "diff", "--unified=0", "--no-color", "--find-renames", f"{since}", "HEAD", "--"]
                          + list(PRODUCT_DIRS), cwd=ROOT, check=True, capture_output=True, text=True).stdout
    changed = {}
    path = None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            path = line[6:] if line.startswith("+++ b/") else None
            if path and (not path.endswith(SOURCE_SUFFIXES) or (only and not re.search(only, path))):
                path = None
        elif line.startswith("@@") and path:
            m = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
            start, count = int(m.group(1)), int(m.group(2) or "1")
            changed.setdefault(path, set()).update(range(start - 1, start - 1 + count))
    return changed


# --- which tests first ----------------------------------------------------------------------------


def suites_of(test_source):
    names = re.findall(r"\bTEST(?:_F|_P)?\(\s*(\w+)\s*,", test_source.read_text())
    return sorted(set(names))


@functools.lru_cache(maxsize=None)
def first_tests(path):
    """A ctest regex of the tests most likely to catch a fault in `path`: its folder's unit
    executable, and the executables and suites (on X11) of the tests that include its header or,
    for a script, that name it or its folder's headers."""
    folder = path.split("/")[0]
    header = re.sub(r"\.(cpp|hpp)$", ".hpp", path)
    if path.endswith(".js"):
        wanted = [f'#include "{h.relative_to(ROOT)}"' for h in (ROOT / path).parent.glob("*.hpp")]
        wanted.append(Path(path).name)
    else:
        wanted = [f'#include "{header}"']
    names = {f"{folder}_tests"}
    display = set(re.findall(r"[\w/]+_test\.cpp", (ROOT / "tests/CMakeLists.txt").read_text()))
    for source in (ROOT / "tests").glob("*/*_test.cpp"):
        text = source.read_text()
        if not any(w in text for w in wanted):
            continue
        test_folder = source.parent.name
        relative = f"{test_folder}/{source.name}"
        if test_folder in ("gui", "stress") or relative in display:
            names.update(f"(.*/)?{suite}\\..*" for suite in suites_of(source))
        else:
            names.add(f"{test_folder}_tests")
    if path.endswith(".js") or folder in ("bridge", "host"):
        # The page bridge and the web views are seen whole only from a page.
        for source in (ROOT / "tests/gui").glob(f"{folder}*_test.cpp"):
            names.update(f"(.*/)?{suite}\\..*" for suite in suites_of(source))
    return "^(" + "|".join(sorted(names)) + ")$"


# --- building and running -------------------------------------------------------------------------


class Slot:
    """A worktree of HEAD with a ci build of its own."""

    def __init__(self, directory, head, jobs):
        self.directory = directory
        self.jobs = jobs
        if (directory / ".git").exists():
            run(["git", "checkout", "--quiet", "--force", "--detach", head], directory)
        else:
            directory.parent.mkdir(parents=True, exist_ok=True)
            run(["git", "worktree", "add", "--quiet", "--detach", str(directory), head], ROOT)
        # A fault need not be warning-free to be real: a removed call may leave a parameter unused.
        run(["cmake", "--preset", "ci", "-G", "Ninja", "-DCORVANE_WARNINGS_AS_ERRORS=OFF"], directory)

    def build(self):
        return subprocess.run(["cmake", "--build", "build", "-j", str(self.jobs)], cwd=self.directory,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def ctest(self, include, exclude):
        command = ["ctest", "--test-dir", "build", "-j", str(self.jobs), "--stop-on-failure",
                   "--no-tests=ignore", "-E", exclude]
        if include:
            command += ["-R", include]
        done = subprocess.run(command, cwd=self.directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
        failed = re.findall(r"^\s*\d+ - (\S+) \(", done.stdout, re.MULTILINE)
        return done.returncode == 0, failed, done.stdout


def run(command, cwd):
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)


@dataclasses.dataclass
class Outcome:
    mutant: Mutant
    verdict: str  # killed, survived, unbuildable
    detail: str = ""
    seconds: float = 0


def try_mutant(slot, mutant):
    started = time.monotonic()
    file = slot.directory / mutant.path
    original = file.read_text()
    lines = original.splitlines(keepends=True)
    assert lines[mutant.first: mutant.first + len(mutant.original)] == mutant.original
    lines[mutant.first: mutant.first + len(mutant.original)] = mutant.replacement
    file.write_text("".join(lines))
    try:
        if slot.build().returncode != 0:
            return Outcome(mutant, "unbuildable", seconds=time.monotonic() - started)
        first = first_tests(mutant.path)
        passed, failed, _ = slot.ctest(first, f"^({ALWAYS_EXCLUDED_TESTS})$")
        if passed:
            passed, failed, _ = slot.ctest(None, f"^({ALWAYS_EXCLUDED_TESTS}|{first[2:-2]})$")
        verdict = "survived" if passed else "killed"
        return Outcome(mutant, verdict, ", ".join(failed) or "the run failed", time.monotonic() - started)
    finally:
        file.write_text(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("--since", required=True, help="the commit the change starts from")
    parser.add_argument("--cores", help="CPU list to run on, e.g. 6,7 or 4-7 (default: this process's)")
    parser.add_argument("--jobs", type=int, help="mutants built and tested at once (default: a core pair each)")
    parser.add_argument("--only", help="only files whose path matches this regular expression")
    parser.add_argument("--operators", default=",".join(OPERATORS),
                        help="comma-separated subset of: " + ", ".join(OPERATORS))
    parser.add_argument("--max", type=int, help="at most this many mutants, spread over the change")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--workdir", type=Path, default=Path("/tmp") / f"corvane-mutate-{os.getuid()}",
                        help="where the mutants' trees live between runs (default: %(default)s)")
    parser.add_argument("--report", type=Path, help="also write the report to this file")
    args = parser.parse_args()

    os.environ.setdefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1")  # as scripts/test.sh runs the suite
    if args.cores:
        cores = set()
        for part in args.cores.split(","):
            low, _, high = part.partition("-")
            cores.update(range(int(low), int(high or low) + 1))
        os.sched_setaffinity(0, cores)  # inherited by every build and test below
    cores = len(os.sched_getaffinity(0))
    jobs = args.jobs or max(1, cores // 2)
    per_job = max(1, cores // jobs)

    operators = set(args.operators.split(","))
    unknown = operators - set(OPERATORS)
    if unknown:
        parser.error("unknown operators: " + ", ".join(sorted(unknown)))
    head = subprocess.run(["git", "rev-parse", "HEAD"], cwd=ROOT, check=True, capture_output=True,
                          text=True).stdout.strip()
    dirty = subprocess.run(["git", "status", "--porcelain", "--"] + list(PRODUCT_DIRS), cwd=ROOT,
                           capture_output=True, text=True).stdout
    if dirty:
        print("note: uncommitted changes are not mutated; the mutants are made from HEAD", file=sys.stderr)

    mutants = []
    for path, line_numbers in sorted(changed_lines(args.since, args.only).items()):
        mutants += mutants_of(path, line_numbers, operators)
    if args.max and len(mutants) > args.max:
        step = len(mutants) / args.max
        mutants = [mutants[int(i * step)] for i in range(args.max)]
    if args.list:
        for mutant in mutants:
            print(mutant.name)
        print(f"{len(mutants)} mutants")
        return 0
    if not mutants:
        print(f"no product line to mutate since {args.since}")
        return 0

    print(f"{len(mutants)} mutants, {jobs} at a time, {per_job} cores each, trees in {args.workdir}", flush=True)
    slots = queue.Queue()
    for n in range(min(jobs, len(mutants))):
        slot = Slot(args.workdir / f"slot-{n}", head, per_job)
        if slot.build().returncode != 0:
            print(f"HEAD does not build in {slot.directory}", file=sys.stderr)
            return 1
        slots.put(slot)
    # A test that fails without any fault would kill every mutant.
    paths = sorted({m.path for m in mutants})
    first = "^(" + "|".join(first_tests(path)[2:-2] for path in paths) + ")$"
    passed, failed, _ = slots.queue[0].ctest(first, f"^({ALWAYS_EXCLUDED_TESTS})$")
    if not passed:
        print("HEAD fails without a fault: " + ", ".join(failed), file=sys.stderr)
        return 1

    outcomes = []
    lock = threading.Lock()

    def work(mutant):
        slot = slots.get()
        try:
            outcome = try_mutant(slot, mutant)
        finally:
            slots.put(slot)
        with lock:
            outcomes.append(outcome)
            print(f"[{len(outcomes)}/{len(mutants)}] {outcome.verdict:<11} {mutant.name}"
                  + (f"  ({outcome.detail})" if outcome.verdict == "killed" else "")
                  + f"  {outcome.seconds:.0f} s", flush=True)
        return outcome

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(work, mutants))

    killed = [o for o in outcomes if o.verdict == "killed"]
    survived = [o for o in outcomes if o.verdict == "survived"]
    unbuildable = [o for o in outcomes if o.verdict == "unbuildable"]
    report = []
    for outcome in sorted(survived, key=lambda o: (o.mutant.path, o.mutant.first)):
        patch = outcome.mutant.patch(committed_lines(outcome.mutant.path))
        report.append(f"survived: {outcome.mutant.name}\n{patch}")
    viable = len(killed) + len(survived)
    ratio = f"{100 * len(killed) / viable:.0f}%" if viable else "n/a"
    report.append(f"killed {len(killed)} of {viable} ({ratio}); {len(survived)} survived; "
                  f"{len(unbuildable)} did not compile (not counted)")
    text = "\n".join(report)
    print("\n" + text)
    if args.report:
        args.report.write_text(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
