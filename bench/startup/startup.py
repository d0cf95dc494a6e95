#!/usr/bin/env python3
"""Start-up benchmark: launches the program and a bare Qt Widgets window alternately and prints
medians of the time to the first painted frame and of the resident memory.

Run it under an X server, e.g. through bench/startup.sh (xvfb-run). Each program prints
"first-paint <ns>" (CLOCK_MONOTONIC) when asked with TOVALO_REPORT_FIRST_PAINT; the time is taken
from just before the launch. Memory is read from /proc once the frame is painted: the main
process's VmRSS and the proportional set size (Pss) of its whole process tree.
"""

import argparse
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        current = todo.pop()
        tree.append(current)
        todo.extend(children.get(current, []))
    return tree


def kib(path, key):
    try:
        with open(path) as status:
            for line in status:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def memory(pid):
    """(VmRSS of the process, Pss of its process tree), in MiB."""
    rss = kib(f"/proc/{pid}/status", "VmRSS")
    pss = sum(kib(f"/proc/{p}/smaps_rollup", "Pss") for p in descendants(pid))
    return rss / 1024, pss / 1024


class Profile:
    """A home of its own: settings that point the weather at a local service, and a database
    made by a first start and then filled."""

    def __init__(self, args, events, reminders, notes):
        self.root = tempfile.mkdtemp(prefix="tovalo-startup-")
        self.env = dict(os.environ)
        for folder in ("home", "tmp", "run"):
            os.makedirs(os.path.join(self.root, folder))
        os.chmod(os.path.join(self.root, "run"), 0o700)
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "DBUS_SESSION_BUS_ADDRESS",
                     "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.env.update(HOME=os.path.join(self.root, "home"), TMPDIR=os.path.join(self.root, "tmp"),
                        XDG_RUNTIME_DIR=os.path.join(self.root, "run"), QT_QPA_PLATFORM="xcb")
        self.settings = os.path.join(self.root, "home/.local/share/Tovalo Calendar/Settings")
        os.makedirs(self.settings)
        self.service = None
        service = os.path.join(args.build, "bin/tovalo-weatherservice")
        base = ""
        if os.path.exists(service):
            port = free_port()
            self.service = subprocess.Popen([service, "--port", str(port)], env=self.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            base = f"http://127.0.0.1:{port}"
            for _ in range(100):
                try:
                    socket.create_connection(("127.0.0.1", port), 0.2).close()
                    break
                except OSError:
                    time.sleep(0.05)
        lines = ["[Weather]"]
        for key in ("ProviderHost", "HourlyHost", "AlertHost", "ProviderUrl"):
            lines.append(f"{key} = {base or 'http://127.0.0.1:9'}")
        lines += ["ProviderName = Local weather service", "LocId = 97630", "Source = provider"]
        with open(os.path.join(self.settings, "settings.ini"), "w", newline="\r\n") as file:
            file.write("\n".join(lines) + "\n")
        # The first start makes the database and fetches the weather; the others are warm.
        program = os.path.join(args.build, "bin/tovalo")
        launch(program, self.env, "first-paint", settle=1.0)
        database = os.path.join(self.settings, "datacomp.kzd")
        subprocess.run([os.path.join(args.build, "bin/tovalo_makeprofile"), database, str(events),
                        str(reminders), str(notes)], check=True, env=self.env)

    def close(self):
        if self.service:
            self.service.terminate()
            self.service.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def launch(program, env, wait_for, settle=0.0):
    """Starts `program`, waits for the line `wait_for`, measures, ends it. Gives
    (milliseconds from launch to that line, VmRSS MiB, tree Pss MiB)."""
    env = dict(env)
    env["TOVALO_REPORT_FIRST_PAINT"] = "weather" if wait_for == "weather-paint" else "1"
    start = time.monotonic_ns()
    process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    painted = None
    for line in process.stdout:
        parts = line.split()
        if len(parts) == 2 and parts[0] == wait_for:
            painted = int(parts[1])
            break
    if painted is None:
        process.wait()
        raise RuntimeError(f"{program} ended without reporting {wait_for}")
    if settle:
        time.sleep(settle)
    rss, pss = memory(process.pid)
    process.send_signal(signal.SIGTERM)
    try:
        process.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
    return (painted - start) / 1e6, rss, pss


def row(name, samples):
    times, rss, pss = zip(*samples)
    return (f"{name:<28} {statistics.median(times):9.1f} {statistics.median(rss):9.1f} "
            f"{statistics.median(pss):9.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=7, help="launches of each program")
    parser.add_argument("--events", default="10000",
                        help="event counts, comma-separated, e.g. 0,1000,10000,100000")
    parser.add_argument("--reminders", type=int, default=1000)
    parser.add_argument("--notes", type=int, default=2000)
    parser.add_argument("--weather", action="store_true",
                        help="also open the weather view and measure all processes")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds to wait after the weather view painted (helper processes)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run through bench/startup.sh (xvfb-run)")
    program = os.path.join(args.build, "bin/tovalo")
    bare = os.path.join(args.build, "bin/tovalo_barewindow")

    print(f"{'':<28} {'paint ms':>9} {'RSS MiB':>9} {'Pss MiB':>9}   (medians of {args.runs})")
    for events in [int(n) for n in args.events.split(",")]:
        profile = Profile(args, events, args.reminders, args.notes)
        try:
            launch(bare, profile.env, "first-paint")
            launch(program, profile.env, "first-paint")
            bare_runs, program_runs, weather_runs = [], [], []
            for _ in range(args.runs):
                bare_runs.append(launch(bare, profile.env, "first-paint"))
                program_runs.append(launch(program, profile.env, "first-paint"))
                if args.weather:
                    weather_runs.append(launch(program, profile.env, "weather-paint",
                                               settle=args.settle))
            print(f"-- {events} events, {args.reminders} reminders, {args.notes} notes")
            print(row("bare window", bare_runs))
            print(row("tovalo, calendar", program_runs))
            ratio = (statistics.median(t for t, _, _ in program_runs) /
                     statistics.median(t for t, _, _ in bare_runs))
            print(f"{'  start-up ratio':<28} {ratio:9.2f}")
            if weather_runs:
                print(row("tovalo, weather view open", weather_runs))
            sys.stdout.flush()
        finally:
            profile.close()


if __name__ == "__main__":
    main()
