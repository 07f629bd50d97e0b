#!/usr/bin/env python3
"""Cold start: the time from starting the game to its first frame on screen, in a real window.

Starts a virtual X display (Xvfb, as the README's screenshot command does) once, then runs the
program RUNS times with --frames 1 and measures, from just before the process is started, until
the program says on stderr that its first frame is on screen ("first frame on screen"). Prints each
run and the median; exits 1 when the median is above --target milliseconds.

    bench/app/coldstart.py [--program build/apps/beadrunner/beadrunner] [--runs 15] [--target 300]
                           [-- extra program arguments]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

MARK = b"first frame on screen"


def start_display():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("coldstart: Xvfb gave no display number (is the xvfb package installed?)")
    return xvfb, ":" + number


def one_run(program, args, env):
    start = time.monotonic()
    proc = subprocess.Popen([program, "--frames", "1"] + args, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, env=env)
    seen = None
    for line in proc.stderr:
        if MARK in line:
            seen = time.monotonic()
            break
    proc.stderr.read()
    code = proc.wait()
    if seen is None:
        sys.exit(f"coldstart: {program} ended (exit code {code}) without saying \"{MARK.decode()}\"")
    return (seen - start) * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/apps/beadrunner/beadrunner")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--target", type=float, default=300.0, help="milliseconds")
    parser.add_argument("rest", nargs="*", help="arguments for the program (after --)")
    opts = parser.parse_args()
    if not os.access(opts.program, os.X_OK):
        sys.exit(f"coldstart: {opts.program} is not built (cmake --build build --target beadrunner)")
    xvfb, display = start_display()
    try:
        with tempfile.TemporaryDirectory(prefix="coldstart-") as data:
            env = dict(os.environ, DISPLAY=display)
            env.pop("WAYLAND_DISPLAY", None)
            args = ["--data-dir", data] + opts.rest
            one_run(opts.program, args, env)  # warm the file cache and the shader cache
            times = [one_run(opts.program, args, env) for _ in range(opts.runs)]
    finally:
        xvfb.kill()
        xvfb.wait()
    for i, t in enumerate(times, 1):
        print(f"run {i:2d}: {t:6.1f} ms")
    median = statistics.median(times)
    print(f"cold start to the first frame on screen: median {median:.1f} ms, "
          f"min {min(times):.1f}, max {max(times):.1f} ({len(times)} runs; target {opts.target:.0f} ms)")
    return 0 if median <= opts.target else 1


if __name__ == "__main__":
    sys.exit(main())
