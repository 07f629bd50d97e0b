#!/usr/bin/env python3
"""Checks every #include "..." in the tree against the declared order of the layers.

The top-level layers come from BR_LAYER_ORDER in CMakeLists.txt and platform's folders from
BR_PLATFORM_ORDER in platform/CMakeLists.txt, both bottom to top. A line of several names is one
level: for the top-level layers its names are siblings that must not include each other (helper/ui
and helper/world); for platform it is one unit whose folders may include each other (the hub). A
file may include its own layer and the layers below it, never one above or a sibling.

Tests follow the layer they mirror (tests/platform/... is platform as a whole, tests/helper/ui/...
is helper/ui). Benchmarks and fuzz targets are programs on top and are not checked.

A header in an internal/ folder of platform (platform/engine/internal/WorldAccess.h) is the engine's
plumbing: only platform's own files and tests may include it.

    layer_check.py ROOT        check the tree at ROOT; exit 1 with one line per wrong include
    layer_check.py --self-test check that a wrong include in a small made-up tree is found
"""

import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
CHECKED_ROOTS = ("base", "numerics", "platform", "helper", "animation", "localization", "game",
                 "apps", "tests")


def read_order(cmake_file, variable):
    """The quoted lines of set(<variable> ...) in a CMake file, each split into its names."""
    with open(cmake_file, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"set\(\s*" + variable + r"\b(.*?)\n\s*\)", text, re.S)
    if not m:
        raise SystemExit(f"{cmake_file}: no set({variable} ...) found")
    body = re.sub(r"#[^\n]*", "", m.group(1))
    return [line.split() for line in re.findall(r'"([^"]*)"', body)]


class Order:
    def __init__(self, root):
        self.top = read_order(os.path.join(root, "CMakeLists.txt"), "BR_LAYER_ORDER")
        self.platform = read_order(os.path.join(root, "platform", "CMakeLists.txt"),
                                   "BR_PLATFORM_ORDER")
        self.top_level = {name: i for i, line in enumerate(self.top) for name in line}
        self.platform_level = {name: i for i, line in enumerate(self.platform) for name in line}
        # Longest prefixes first: helper/ui before helper.
        self.top_names = sorted(self.top_level, key=len, reverse=True)

    def layer_of(self, path):
        """(top-level layer, platform folder or None) of a path relative to the root, or None."""
        test = path.startswith("tests/")
        if test:
            path = path[len("tests/"):]
        for name in self.top_names:
            if path == name or path.startswith(name + "/"):
                folder = None
                # platform's tests are one executable on the umbrella: a test of one folder may set
                # up the folders above it (a test world with drawing, say).
                if name == "platform" and not test:
                    rest = path[len("platform/"):]
                    # Files directly in platform/ (the generated registration's header) sit above
                    # every folder.
                    folder = rest.split("/")[0] if "/" in rest else None
                return name, folder
        return None

    def allowed(self, source, target):
        """None when source may include target, else the reason it may not."""
        (s_top, s_folder), (t_top, t_folder) = source, target
        s_level, t_level = self.top_level[s_top], self.top_level[t_top]
        if s_top != t_top:
            if t_level > s_level:
                return f"{s_top} is below {t_top}"
            if t_level == s_level:
                return f"{s_top} and {t_top} are siblings and must not include each other"
            return None
        if s_top != "platform":
            return None
        if t_folder is None:
            if s_folder is None:
                return None
            return f"platform/{s_folder} is below platform's umbrella (the files directly in platform/)"
        if s_folder is None:
            return None  # the umbrella and platform's tests may use every folder
        if s_folder not in self.platform_level:
            return f"platform/{s_folder} is not in BR_PLATFORM_ORDER (platform/CMakeLists.txt)"
        if t_folder not in self.platform_level:
            return f"platform/{t_folder} is not in BR_PLATFORM_ORDER (platform/CMakeLists.txt)"
        if self.platform_level[t_folder] > self.platform_level[s_folder]:
            return f"platform/{s_folder} is below platform/{t_folder} in BR_PLATFORM_ORDER"
        return None


def resolve(root, including, name):
    """The path, relative to root, of the file an #include "name" in `including` reads, or None."""
    candidates = [os.path.join(os.path.dirname(including), name), name, os.path.join("tests", name)]
    for c in candidates:
        c = os.path.normpath(c)
        if os.path.isfile(os.path.join(root, c)):
            return c.replace(os.sep, "/")
    return None


def check(root):
    order = Order(root)
    faults = []
    for top in CHECKED_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, file)
                path = os.path.relpath(full, root).replace(os.sep, "/")
                source = order.layer_of(path)
                if source is None:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target_path = resolve(root, path, m.group(1))
                    target = order.layer_of(target_path) if target_path else None
                    if target is None:
                        continue
                    reason = order.allowed(source, target)
                    if not reason and "/internal/" in target_path and source[0] != "platform":
                        reason = "internal headers of platform are for platform's own code"
                    if reason:
                        line = text.count("\n", 0, m.start()) + 1
                        faults.append(f"{path}:{line}: includes {target_path}: {reason}")
    return faults


def self_test():
    files = {
        "CMakeLists.txt": 'set(BR_LAYER_ORDER\n  "base"\n  "platform"\n  "helper"\n  "helper/ui helper/world"\n)\n',
        "platform/CMakeLists.txt": 'set(BR_PLATFORM_ORDER\n  "core"  # c\n  "engine scene"\n  "render"\n  "ui"\n)\n',
        "base/B.h": "",
        "platform/core/C.h": '#include "base/B.h"\n',
        "platform/scene/S.h": '#include "platform/engine/E.h"\n#include "platform/core/C.h"\n',
        "platform/engine/E.h": '#include "platform/scene/S.h"\n',
        "platform/render/R.h": '#include "platform/ui/U.h"\n',  # wrong: render is below ui
        "platform/ui/U.h": '#include "platform/render/R.h"\n',
        "platform/Umbrella.h": '#include "platform/ui/U.h"\n',
        "platform/core/Bad.cpp": '#include "platform/Umbrella.h"\n',  # wrong: above every folder
        "helper/H.h": '#include "helper/ui/W.h"\n',  # wrong: helper is below helper/ui
        "helper/ui/W.h": '#include "helper/world/V.h"\n',  # wrong: siblings
        "helper/world/V.h": '#include "platform/Umbrella.h"\n',
        "tests/platform/Fixture.h": '#include "platform/ui/U.h"\n',
        "tests/helper/T.cpp": '#include "platform/Fixture.h"\n#include "helper/H.h"\n',
        "tests/platform/T.cpp": '#include "helper/H.h"\n',  # wrong: a test of platform uses helper
        "platform/engine/internal/Access.h": "",
        "platform/render/Uses.cpp": '#include "platform/engine/internal/Access.h"\n',
        "tests/platform/Internal.cpp": '#include "platform/engine/internal/Access.h"\n',
        "helper/Plumbing.cpp": '#include "platform/engine/internal/Access.h"\n',  # wrong: internal
    }
    expected = {
        "platform/render/R.h:1", "platform/core/Bad.cpp:1", "helper/H.h:1", "helper/ui/W.h:1",
        "tests/platform/T.cpp:1", "helper/Plumbing.cpp:1",
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        found = {":".join(f.split(":")[:2]) for f in check(root)}
    if found != expected:
        print("layer check self-test: expected", sorted(expected), "found", sorted(found))
        return 1
    print("layer check self-test: the", len(expected), "wrong includes are found, nothing else")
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
        print(f"{len(faults)} include(s) point against the layer order "
              "(CMakeLists.txt BR_LAYER_ORDER, platform/CMakeLists.txt BR_PLATFORM_ORDER)")
        return 1
    print("every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
