#!/usr/bin/env python3
"""Times the installed game from outside, as a player gets it: in a window of 1280x720 under Xvfb, with the frame
timer preloaded, driven by xdotool. Build the release preset first (shelter, shelter_bench, shelter_frame_timer).

It plays two kinds of game. In the first, a new player waits at the title, chooses the difficulty, walks to the
signpost at home and sets out for the town; the processor time per frame in the town square is set against that at the
title. The other programs on a shared machine can take more or less of it from one minute to the next, and so the
first game is played three times and the middle ratio counts; each ratio sets two stretches of one game against each
other. In the second, a returning player with two thousand things in the bag opens the bag; each frame of the five
seconds after is set against the usual frame with the bag closed. Beside each figure it prints the machine's load.

It starts its own Xvfb on display :71, or on the one that SHELTER_TIMING_DISPLAY names (such as ":93"), so that two
timings on one machine need not share a screen.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, "build", "release")
BENCH = os.path.join(BUILD, "bin", "shelter_bench")
TIMER = os.path.join(BUILD, "benchmarks", "libshelter_frame_timer.so")
DISPLAY = os.environ.get("SHELTER_TIMING_DISPLAY", ":71")
QUIET = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
PLAYS = 3
# The town's processor time a frame may be this many times the title's.
TOWN_LIMIT = 1.3
# The slowest frame while the bag of 2,000 things opens and builds its list, which takes several seconds, may be this
# many times the middle frame with it closed.
BAG_LIMIT = 1.5
BAG_SECONDS = 10


def probe(name, **env):
    """What a probe of the bench prints, as numbers by name."""
    out = subprocess.run([BENCH, "--probe", name], env={**os.environ, **env}, capture_output=True, text=True,
                         check=True).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines() if line.strip())}


def frames(log):
    """(seconds on the clock, seconds of processor time) at each frame shown so far."""
    with open(log) as lines:
        return [(int(wall) / 1e9, int(cpu) / 1e9) for wall, cpu in (line.split() for line in lines if line.strip())]


def between(log, start, end):
    return [frame for frame in frames(log) if start <= frame[0] <= end]


def cpu_per_frame(shown):
    return (shown[-1][1] - shown[0][1]) / (len(shown) - 1)


def steps(shown):
    """Each frame's processor time and its time on the clock, from the frame before."""
    return [(b[1] - a[1], b[0] - a[0]) for a, b in zip(shown, shown[1:])]


def load():
    """The machine's load over the last minute, as uptime gives it."""
    return f"load {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors"


def xdo(*args):
    subprocess.run(["xdotool", *[str(arg) for arg in args]], check=True, **QUIET)


class Game:
    def __init__(self, program, data, log):
        self.log = log
        env = {**os.environ, "LD_PRELOAD": TIMER, "SHELTER_FRAME_LOG": log}
        self.process = subprocess.Popen([program, "--data-dir", data], env=env, **QUIET)
        self.window = subprocess.run(["xdotool", "search", "--sync", "--name", "Shelter"], env=env,
                                     capture_output=True, text=True, check=True).stdout.split()[0]
        xdo("windowfocus", self.window)

    def click(self, x, y):
        xdo("mousemove", "--window", self.window, round(x), round(y))
        time.sleep(0.1)
        xdo("click", "--window", self.window, 1)

    def hold(self, key, seconds):
        xdo("keydown", "--window", self.window, key)
        time.sleep(seconds)
        xdo("keyup", "--window", self.window, key)

    def watch(self, seconds):
        """The frames shown from now for so many seconds."""
        start = time.monotonic()
        time.sleep(seconds)
        return between(self.log, start, start + seconds)

    def end(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def town_against_title(program, route, folder, play):
    data = os.path.join(folder, f"new{play}")
    game = Game(program, data, os.path.join(folder, f"title{play}.frames"))
    time.sleep(6)
    title = game.watch(5)
    title_load = load()
    game.click(route["normal_x"], route["normal_y"])
    time.sleep(8)
    game.hold("a", route["left_s"])
    game.hold("s", route["down_s"])
    time.sleep(0.5)
    game.click(route["operate_x"], route["operate_y"])
    time.sleep(2)
    game.click(route["town_x"], route["town_y"])
    time.sleep(2)
    game.click(route["go_x"], route["go_y"])
    time.sleep(8)
    town = game.watch(5)
    town_load = load()
    game.end()
    with open(os.path.join(data, "shelter.log"), errors="replace") as log:
        places = [line.strip() for line in log if "scene_" in line]
    print(f"play {play}, places loaded: {places}")
    for name, shown, at in (("title:", title, title_load), ("town: ", town, town_load)):
        print(f"  {name} {len(shown)} frames, {cpu_per_frame(shown) * 1000:.2f} ms of processor time a frame ({at})")
    ratio = cpu_per_frame(town) / cpu_per_frame(title)
    print(f"  town over title: {ratio:.2f}")
    return ratio


def bag_against_closed(program, route, folder):
    data = os.path.join(folder, "full_bag")
    probe("outside_save", SHELTER_SAVE_COPY=data)
    game = Game(program, data, os.path.join(folder, "bag.frames"))
    time.sleep(12)
    closed = steps(game.watch(4))
    closed_load = load()
    game.click(route["bag_x"], route["bag_y"])
    shown = game.watch(BAG_SECONDS)
    opened_load = load()
    opened = steps(shown)
    game.end()
    worst = sorted(((cpu, shown[i + 1][0] - shown[0][0]) for i, (cpu, _) in enumerate(opened)), reverse=True)[:5]
    print("worst frames with the bag open: " + ", ".join(f"{cpu * 1000:.1f} ms at {at:.2f} s" for cpu, at in worst))
    usual_cpu = statistics.median(cpu for cpu, _ in closed)
    usual_wall = statistics.median(wall for _, wall in closed)
    worst_cpu = max(cpu for cpu, _ in opened)
    worst_wall = max(wall for _, wall in opened)
    print(f"bag closed: {len(closed)} frames, median {usual_cpu * 1000:.2f} ms of processor time, "
          f"{usual_wall * 1000:.2f} ms on the clock ({closed_load})")
    print(f"bag opened: {len(opened)} frames in {BAG_SECONDS} seconds, worst {worst_cpu * 1000:.2f} ms of processor time "
          f"({worst_cpu / usual_cpu:.2f} times), {worst_wall * 1000:.2f} ms on the clock "
          f"({worst_wall / usual_wall:.2f} times; {opened_load})")
    return worst_cpu <= BAG_LIMIT * usual_cpu


def main():
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "installed")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, **QUIET)
        program = os.path.join(prefix, "bin", "shelter")
        route = probe("outside_route")
        os.environ["DISPLAY"] = DISPLAY
        screen = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x720x24", "-nolisten", "tcp"], **QUIET)
        try:
            time.sleep(1)
            ratios = [town_against_title(program, route, folder, play) for play in range(1, PLAYS + 1)]
            ratio = statistics.median(ratios)
            print(f"town over title: {ratio:.2f}, the middle of {', '.join(f'{r:.2f}' for r in ratios)} (at most {TOWN_LIMIT})")
            ok = ratio <= TOWN_LIMIT
            ok &= bag_against_closed(program, route, folder)
        finally:
            screen.terminate()
            screen.wait()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
