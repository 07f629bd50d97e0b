#!/usr/bin/env python3
"""Finds random draws whose order the compiler chooses.

The arguments of a call, and the operands of most operators, are evaluated in an order that C++
leaves to the compiler: g++ evaluates `Vector3(Random::Range(a, b), 0, Random::Range(c, d))` right to
left, clang left to right. Two draws from the shared generator in one such place take the random
numbers in a different order on each build, so a recording made by one build replays differently on
the other. Draw into locals first, one statement each.

What is ordered, and passes: the elements of a braced list (`Vector2{Random::Value(), Random::Value()}`),
the two sides of && || ?: , = << >> (C++17), separate statements, a draw in the arguments of another
draw (the inner one comes first), and lambda and function bodies (they run later, on their own).
Everything else with two or more draws in it is reported with its file and line. A draw is a call of
a drawing function of Random, or of a function defined as `Class::Name(...) { ... }` anywhere in the
tree whose body draws (found over every file, to any depth: GameUtility::RandomOneOrZero counts).
Calls that do not name the class (a member calling its own class's helper) are not seen.

    draw_order_check.py ROOT         check the sources under ROOT; exit 1 with one line per fault
    draw_order_check.py --self-test  check the checker on made-up code
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
CHECKED_ROOTS = ("base", "numerics", "platform", "helper", "animation", "localization", "game",
                 "apps", "tests", "bench", "fuzz")
# The functions of Random that take numbers from the shared stream.
DRAWS = ("Range", "Value", "InsideUnitCircle", "InsideUnitSphere", "OnUnitSphere", "RotationUniform",
         "NextUInt")

TOKEN = re.compile(r"""
      (?P<space>\s+)
    | (?P<name>[A-Za-z_]\w*)
    | (?P<number>\.?\d[\w.']*(?:[eEpP][+-]\w*)?)
    | (?P<op>::|->\*|->|<<=|>>=|<<|>>|&&|\|\||[-+*/%&|^!=<>]=|\.\.\.|[][(){};,?:~!%^&*+=<>|./-])
    | (?P<other>.)
""", re.X)
# Operators and separators after which the left side is done before the right side starts.
SEQUENCING = {"&&", "||", "?", ":", "=", "<<", ">>", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=",
              "<<=", ">>="}
# What stands before a `{` that opens a body rather than a braced list (a `{` holding a `;` of its own
# is a body too: a class, a block).
BODY_AFTER = {")", "]", "mutable", "else", "do", "try", "const", "override", "final", "noexcept"}


def strip(text):
    """The text with comments, string and character literals and preprocessor lines blanked, lines
    kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and (text[j] != "\n" or text[j - 1] == "\\"):
                j += 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
            continue
        if c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c == "R" and text.startswith('R"', i):
            m = re.compile(r'R"([^(\s]*)\(').match(text, i)
            if m:
                end = text.find(")" + m.group(1) + '"', m.end())
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append(re.sub(r"[^\n]", " ", text[i:end]))
                out.append('""')
                i = end
                continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + c)
            i = j + 1
            continue
        line_start = c == "\n" or (line_start and c in " \t")
        out.append(c)
        i += 1
    return "".join(out)


def tokens(text):
    """(kind, text, line) for each token of stripped text."""
    line = 1
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        value = m.group()
        if kind != "space":
            yield kind, value, line
        line += value.count("\n")


class Group:
    """A bracketed run of tokens: items are tokens (tuples) and Groups."""

    def __init__(self, opener, line, before):
        self.opener = opener
        self.line = line
        self.before = before  # the token text just before the opener
        self.items = []


def parse(toks):
    root = Group("{", 1, ";")
    stack = [root]
    prev = ";"
    closers = {")": "(", "]": "[", "}": "{"}
    for kind, value, line in toks:
        if value in ("(", "[", "{"):
            g = Group(value, line, prev)
            stack[-1].items.append(g)
            stack.append(g)
        elif value in closers:
            if len(stack) > 1 and stack[-1].opener == closers[value]:
                stack.pop()
            # An unbalanced closer (a macro's half) is dropped.
        else:
            stack[-1].items.append((kind, value, line))
        prev = value
    return root


def is_draw(items, i, helpers):
    """Whether items[i] names a drawing function (of Random, or a helper in `helpers`: (class, name)
    pairs) called at items[i + 1]."""
    item = items[i]
    if not isinstance(item, tuple) or item[0] != "name":
        return False
    if i + 1 >= len(items) or not isinstance(items[i + 1], Group) or items[i + 1].opener != "(":
        return False
    # Random::Range(...) { ... }: the definition, not a call.
    rest = items[i + 2:i + 4]
    if any(isinstance(t, Group) and t.opener == "{" for t in rest[:1]) or (
            len(rest) == 2 and isinstance(rest[0], tuple) and rest[0][1] == "const"):
        return False
    if i < 2 or not isinstance(items[i - 1], tuple) or items[i - 1][1] != "::":
        return False
    owner = items[i - 2][1] if isinstance(items[i - 2], tuple) else None
    return (owner == "Random" and item[1] in DRAWS) or (owner, item[1]) in helpers


DEFINITION_TAIL = {"const", "noexcept", "override", "final", "mutable"}


def definitions(group):
    """((class, name), body) of each `Class::Name(...) [const ...] { body }` in the tree of group."""
    items = group.items
    for i, item in enumerate(items):
        if isinstance(item, Group):
            yield from definitions(item)
            continue
        if item[0] != "name" or i < 2 or i + 2 >= len(items):
            continue
        if not (isinstance(items[i - 1], tuple) and items[i - 1][1] == "::" and isinstance(items[i - 2], tuple)):
            continue
        if not (isinstance(items[i + 1], Group) and items[i + 1].opener == "("):
            continue
        j = i + 2
        while j < len(items) and isinstance(items[j], tuple) and items[j][1] in DEFINITION_TAIL:
            j += 1
        if j < len(items) and isinstance(items[j], Group) and items[j].opener == "{":
            yield (items[i - 2][1], item[1]), items[j]


def draws_in(group, helpers):
    items = group.items
    for i, item in enumerate(items):
        if isinstance(item, Group):
            if draws_in(item, helpers):
                return True
        elif is_draw(items, i, helpers):
            return True
    return False


def drawing_helpers(trees):
    """Every function defined as Class::Name whose body draws, directly or through another one."""
    defined = [d for tree in trees for d in definitions(tree)]
    helpers = set()
    while True:
        found = {key for key, body in defined if key not in helpers and draws_in(body, helpers)}
        if not found:
            return helpers
        helpers |= found


def is_body(group):
    if group.opener != "{":
        return False
    return group.before in BODY_AFTER or any(isinstance(t, tuple) and t[1] == ";" for t in group.items)


def split(items, separators):
    parts, current = [], []
    for item in items:
        if isinstance(item, tuple) and item[1] in separators:
            parts.append(current)
            current = []
        else:
            current.append(item)
    parts.append(current)
    return parts


class Checker:
    def __init__(self, path, helpers):
        self.path = path
        self.helpers = helpers
        self.faults = []

    def report(self, line, count):
        self.faults.append(f"{self.path}:{line}: {count} random draws in one expression, in an "
                           f"order the compiler chooses: draw into locals first, one statement each")

    def block(self, group):
        """A body or the file: statements, each checked on its own. A statement ends at a `;` and
        after a body (a function's, a loop's)."""
        statements, current = [], []
        for item in group.items:
            if isinstance(item, tuple) and item[1] == ";":
                statements.append(current)
                current = []
            elif isinstance(item, Group) and is_body(item):
                self.block(item)
                current.append(("name", "body", item.line))
                statements.append(current)
                current = []
            else:
                current.append(item)
        statements.append(current)
        for statement in statements:
            # Top-level commas of a statement separate declarators or are the comma operator:
            # sequenced either way.
            for part in split(statement, {","}):
                self.expression(part)

    def expression(self, items):
        """Checks a full expression; returns how many unordered draws it holds (for its caller)."""
        total = 0
        for part in split(items, SEQUENCING):
            count, line = self.unordered(part)
            if count >= 2:
                self.report(line, count)
            total += count
        return min(total, 1)

    def unordered(self, items):
        """The draws among items whose order against each other is unspecified, and the first line."""
        count, line = 0, None
        i = 0
        while i < len(items):
            item = items[i]
            if is_draw(items, i, self.helpers):
                # The draw's own arguments come before it: they are checked on their own.
                inner, inner_line = self.arguments(items[i + 1])
                if inner >= 2:
                    self.report(inner_line, inner)
                count += 1
                line = line or item[2]
                i += 2
                continue
            if isinstance(item, Group):
                if is_body(item):
                    self.block(item)
                elif item.opener == "{":
                    # A braced list: its elements run left to right; as a whole it is one operand.
                    inner = sum(self.expression(e) for e in split(item.items, {","}))
                    if inner:
                        count += 1
                        line = line or item.line
                else:
                    inner, inner_line = self.arguments(item)
                    count += inner
                    line = line or inner_line
            i += 1
        return count, line

    def arguments(self, group):
        """The arguments of a call (or a parenthesised expression): unordered against each other."""
        count, line = 0, None
        for arg in split(group.items, {","}):
            parts = split(arg, SEQUENCING)
            arg_count = 0
            for part in parts:
                c, l = self.unordered(part)
                if c >= 2 and len(parts) > 1:
                    self.report(l, c)
                arg_count += c
                line = line or l
            count += min(arg_count, 1) if len(parts) > 1 else arg_count
        return count, line


def check_tree(path, tree, helpers):
    checker = Checker(path, helpers)
    checker.block(tree)
    # A fault inside nested groups is found once per level that sees it: keep each line once.
    seen, faults = set(), []
    for f in checker.faults:
        key = f.split(": ")[0]
        if key not in seen:
            seen.add(key)
            faults.append(f)
    return faults


def check_sources(sources):
    """Faults of {path: text}, with the drawing helpers found over all of them."""
    trees = {path: parse(tokens(strip(text))) for path, text in sources.items()}
    helpers = drawing_helpers(trees.values())
    return [f for path, tree in trees.items() for f in check_tree(path, tree, helpers)]


def check_file(path, text):
    return check_sources({path: text})


def check(root):
    sources = {}
    for top in CHECKED_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        sources[os.path.relpath(path, root)] = f.read()
    return check_sources(sources)


def self_test():
    cases = [
        ("Vector3 to(Random::Range(-2.0f, 2.0f), 0.0f, Random::Range(0.0f, 4.0f));", 1),
        ("f(Engine::Random::Value(), Engine::Random::Value());", 1),
        ("float x = Random::Value() * 2 - Random::Value();", 1),
        ("g(h(Random::Value()), Random::Range(0, 3));", 1),
        ("f({Random::Value(), 1}, Random::Value());", 1),
        ("return Random::Range(Random::Value(), Random::Value());", 1),
        ("auto v = Vector2{Random::Value(), Random::Value()};", 0),
        ("f({Random::Value(), Random::Value()});", 0),
        ("float a = Random::Value();\nfloat b = Random::Value();\nVector3 v(a, 0, b);", 0),
        ("float a = Random::Value(), b = Random::Value();", 0),
        ("bool b = Random::Value() > 0.5f && Random::Value() < 0.2f;", 0),
        ("x = c ? Random::Value() : Random::Range(1.0f, 2.0f);", 0),
        ("out << Random::Value() << Random::Value();", 0),
        ("int r = Random::Range(0, Random::Range(1, 5));", 0),
        ("Random::InitState(Random::Seed() + Random::Seed());", 0),
        ("void F() { float a = Random::Value(); G([] { return Random::Value(); }, a); }", 0),
        ("// Vector3(Random::Value(), Random::Value())\nconst char* s = \"Random::Value() Random::Value()\";", 0),
        ("Vector3 v(rng.Range(1, 2), rng.Range(3, 4));", 0),  # another generator: not the shared stream
        ("struct S { Vector2 p{Random::Value(), Random::Value()}; };", 0),
        ("int Random::Range(int a, int b) { return a; }\nfloat Random::Value() { return 0; }", 0),
        ("void F() { for (int i = 0; i < 3; ++i) { f(Random::Value(), Random::Value()); } }", 1),
        ("if (x) {\n  y = Foo(Random::Value(),\n          Random::Value());\n}", 1),
    ]
    failures = 0
    for text, expected in cases:
        got = len(check_file("case.cpp", text))
        if got != expected:
            failures += 1
            print(f"self-test: expected {expected} fault(s), found {got} in: {text}")
    helper = ("int GameUtility::RandomSign() { return Random::Value() < 0.5f ? -1 : 1; }\n"
              "float Spread::Pick(float a) const { return a * GameUtility::RandomSign(); }\n")
    helper_cases = [
        ("Vector2 v(GameUtility::RandomSign(), GameUtility::RandomSign());", 1),
        ("Vector2 v(Spread::Pick(1), Random::Value());", 1),
        ("Vector2 v(GameUtility::Clamp(1), Random::Value());", 0),
    ]
    for text, expected in helper_cases:
        got = len(check_sources({"helper.cpp": helper, "case.cpp": text}))
        if got != expected:
            failures += 1
            print(f"self-test: expected {expected} fault(s), found {got} with the helpers in: {text}")
    line = check_file("case.cpp", cases[-1][0])
    if not line or not line[0].startswith("case.cpp:2:"):
        failures += 1
        print(f"self-test: the fault should name the line of the first draw, 2: {line}")
    if failures:
        return 1
    print(f"draw order check self-test: {len(cases) + len(helper_cases)} cases passed")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(argv[1])
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} place(s) draw random numbers in an order the compiler chooses")
        return 1
    print("draw order check: no unordered random draws")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
