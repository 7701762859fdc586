#!/usr/bin/env python3
"""Prints the slowest frames of a figure that times frames one by one, and what the game did in them.

    build/release/bin/shelter_bench worst_frame --frames frames.txt
    slow_frames.py frames.txt

(`walk_town` writes its frames too, each with what became of the ground's picture in it), or, to see the functions that make those frames slow, with the profiler's samples stamped on the same clock:

    perf record -e cpu-clock -F 10000 --call-graph dwarf -k CLOCK_MONOTONIC -o battle.data -- \\
        build/release/bin/shelter_bench worst_frame --frames frames.txt
    perf script -i battle.data -F pid,tid,time,ip,sym > battle.txt
    slow_frames.py frames.txt battle.txt

For each slow frame it gives its time against the median, how often another program took the processor from it, and
the functions that weigh more in it than in the usual frame, counting a function for each sample in which it is on the
stack. A frame that is slow in one run only, beside other slow frames and with a switch in or before it, was slowed
by another program; the game's own slow frames come back at the same numbers in every run.
"""

import bisect
import collections
import sys

SHARE = 0.001
SHOWN_PER_FRAME = 8


def read_frames(path):
    """(number, microseconds, begin, end, switches) for each frame, and what the figure noted of it, if anything."""
    frames, notes = [], {}
    with open(path) as lines:
        for line in lines:
            if not line.strip():
                continue
            n, us, begin, end, switches, *note = line.split()
            frames.append((int(n), float(us), float(begin), float(end), int(switches)))
            if note:
                notes[int(n)] = " ".join(note)
    return frames, notes


def read_samples(path):
    """(time, the functions on its stack) for each sample of the game's own thread."""
    samples = []
    time, stack, own = None, [], False

    def close():
        if time is not None and own:
            samples.append((time, set(stack)))

    with open(path) as lines:
        for line in lines:
            if not line.strip():
                close()
                time, stack = None, []
            elif not line.startswith("\t"):
                close()
                # "pid/tid time: ip function", the last two only for a sample without a call chain.
                fields = line.split()
                pid, tid = fields[0].split("/")
                own, time, stack = pid == tid, float(fields[1].rstrip(":")), []
                if len(fields) > 3:
                    stack.append(" ".join(fields[3:]).rsplit(" (", 1)[0])
            else:
                parts = line.strip().split(None, 1)
                stack.append((parts[1] if len(parts) > 1 else "?").rsplit(" (", 1)[0])
    close()
    return samples


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    frames, notes = read_frames(sys.argv[1])
    ordered = sorted(us for _, us, _, _, _ in frames)
    median = ordered[len(ordered) // 2]
    count = max(1, round(len(frames) * SHARE))
    slow = sorted(frames, key=lambda frame: -frame[1])[:count * 2]
    print(f"{len(frames)} frames, median {median:.0f} us, the 99.9th percentile "
          f"{ordered[int(len(ordered) * 0.999)] / median:.2f} times it; the slowest {len(slow)}:")

    in_frame = collections.defaultdict(collections.Counter)
    samples_in = collections.Counter()
    overall, total = collections.Counter(), 0
    if len(sys.argv) == 3:
        begins = [begin for _, _, begin, _, _ in frames]
        for time, stack in read_samples(sys.argv[2]):
            i = bisect.bisect_right(begins, time) - 1
            if i < 0 or time > frames[i][3]:
                continue
            overall.update(stack)
            total += 1
            in_frame[i].update(stack)
            samples_in[i] += 1

    for n, us, _, _, switches in slow:
        note = f", {notes[n]}" if n in notes else ""
        print(f"frame {n}: {us:.0f} us, {us / median:.2f} times the median, {switches} switches{note}")
        if not samples_in[n]:
            continue
        weight = sorted(((in_frame[n][name] / samples_in[n] - overall[name] / total, name) for name in in_frame[n]),
                        reverse=True)
        for excess, name in weight[:SHOWN_PER_FRAME]:
            print(f"    {100 * in_frame[n][name] / samples_in[n]:4.0f}% (usually {100 * overall[name] / total:4.1f}%) "
                  f"{name[:120]}")


if __name__ == "__main__":
    main()
