#!/usr/bin/env python3
"""The monkey: random play, as a child (or a cat) would do it, against the real program.

It writes a random script of taps, drags with one to ten fingers, back keys, arrows, the wheel
and the mouse (seeded: the same seed and scene give the same script), and runs it with
`bramblet --headless --no-gate --script` from a fresh data folder. A run passes when the program
survives every line: no crash, no sanitizer report, no hang, no script error.

  --no-gate     the parental gate is off, so random taps also reach the pages and the parents'
                switches behind it (a headless run opens no web page).
  quitting      random taps answer the quit question too. When the program quits by itself, the
                monkey starts it again on the same data folder and goes on with the rest of the
                script: a restart on whatever the play left in the store is part of the test.

On a failure it prints the seed, the command that repeats the run, the end of the program's
output and the script, and leaves the script and the data folder in the work folder.

  tools/monkey/monkey.py --bramblet build/asan/app/bramblet --scene MainScene --events 2000
  tools/monkey/monkey.py --bramblet build/asan/app/bramblet --all --events 10000 --runs 2
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

# The first scene of the home hub and of every game (the list is shared with the test suite).
START_SCENES = [l.strip() for l in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "start_scenes.txt"))
                if l.strip() and not l.startswith("#")]

# Screen sizes the runs take in turn: 16:10, 4:3 and 20:9 (kept small: pixels cost only in the
# screenshots, which draw the frame).
SIZES = [(1280, 800), (1024, 768), (1200, 540)]

# A low frame rate (a slow device) keeps the frames per event few: the events are what counts.
FPS = 20
QUIT_RE = re.compile(r"line (\d+): the app quit by itself")


def generate(seed, events, width, height):
    """The script lines of one run (without the options line)."""
    rnd = random.Random(seed)
    lines = []

    def point():
        # Mostly inside the screen, sometimes on or past its edge (fingers slide off).
        if rnd.random() < 0.05:
            return rnd.randint(-40, width + 40), rnd.randint(-40, height + 40)
        return rnd.randint(0, width - 1), rnd.randint(0, height - 1)

    def seconds(lo, hi):
        return "%.3f" % rnd.uniform(lo, hi)

    kinds = [
        ("tap", 40), ("drag", 14), ("fingers", 6), ("back", 4), ("arrow", 5), ("wheel", 4),
        ("mouse", 6), ("wait", 12), ("hold", 4),
    ]
    names = [k for k, _ in kinds]
    weights = [w for _, w in kinds]
    shot_every = max(events // 4, 1)
    for n in range(events):
        if n and n % shot_every == 0 and n // shot_every < 4:
            # Frames are drawn only for screenshots: three a run keep the drawing code in play.
            lines.append("screenshot monkey-%d.png" % (n // shot_every))
        kind = rnd.choices(names, weights)[0]
        if kind == "tap":
            x, y = point()
            lines.append("tap %d %d" % (x, y))
            if rnd.random() < 0.2:  # a double tap
                lines.append("tap %d %d" % (x, y))
        elif kind == "drag":
            (x0, y0), (x1, y1) = point(), point()
            lines.append("drag %d %d %d %d %s" % (x0, y0, x1, y1, seconds(0.05, 0.3)))
        elif kind == "fingers":
            # One to ten fingers down at once, moved together a few steps, lifted in any order.
            n = rnd.randint(1, 10)
            ids = rnd.sample(range(10), n)
            pos = {i: point() for i in ids}
            for i in ids:
                lines.append("down %d %d %d" % ((i,) + pos[i]))
            dx, dy = rnd.randint(-300, 300), rnd.randint(-300, 300)
            for step in range(rnd.randint(1, 3)):
                for i in ids:
                    x, y = pos[i]
                    pos[i] = (x + dx // 3, y + dy // 3)
                    lines.append("move %d %d %d" % ((i,) + pos[i]))
            rnd.shuffle(ids)
            for i in ids:
                lines.append("up %d" % i)
        elif kind == "back":
            lines.append("key back")
        elif kind == "arrow":
            lines.append("key %s" % rnd.choice(["left", "right"]))
        elif kind == "wheel":
            lines.append("wheel %d" % rnd.choice([-3, -1, 1, 3]))
        elif kind == "mouse":
            (x0, y0) = point()
            lines.append("mouse-down %d %d" % (x0, y0))
            x1, y1 = (x0, y0) if rnd.random() < 0.5 else point()
            lines.append("mouse-up %d %d" % (x1, y1))
        elif kind == "wait":
            lines.append("wait %s" % seconds(0.05, 0.6))
        elif kind == "hold":
            # A finger that stays down while time passes (long presses, the gate's hold).
            x, y = point()
            lines.append("down 0 %d %d" % (x, y))
            lines.append("wait %s" % seconds(0.2, 1.5))
            lines.append("up 0")
    return lines


def run(args, scene, seed, events, size, keep_dir):
    """Runs one monkey; returns True when it passed."""
    width, height = size
    lines = generate(seed, events, width, height)
    work = tempfile.mkdtemp(prefix="monkey-", dir=keep_dir)
    data = os.path.join(work, "data")
    script_path = os.path.join(work, "monkey.txt")
    with open(script_path, "w") as f:
        f.write("# monkey: scene %s, seed %d, %d events, %dx%d\n" % (scene, seed, events, width, height))
        f.write("\n".join(lines) + "\n")
    base = [args.bramblet, "--headless", "--no-gate", "--fps", str(FPS), "--seed", str(seed),
            "--now", "2026-06-01 09:30:00", "--size", "%dx%d" % size, "--data-dir", data]
    first = 0  # index into lines where this start begins
    starts = 0
    while True:
        starts += 1
        part = os.path.join(work, "part.txt")
        with open(part, "w") as f:
            f.write("\n".join(lines[first:]) + "\n")
        cmd = base + ["--scene", scene if starts == 1 else "MainScene", "--script", part]
        try:
            proc = subprocess.run(cmd, cwd=work, capture_output=True,
                                  text=True, errors="replace", timeout=args.timeout)
            code, out = proc.returncode, proc.stdout + proc.stderr
        except subprocess.TimeoutExpired as e:
            code = None
            out = ((e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or ""))
            out += ((e.stderr or b"").decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or ""))
            out += "\n(no end after %d s: a hang)" % args.timeout
        m = QUIT_RE.search(out) if code == 1 else None
        if m and starts < args.max_starts:
            # The app quit (the quit question answered yes): start again and play on.
            first += int(m.group(1))
            if first >= len(lines):
                break
            continue
        if code == 0 and "ERROR: AddressSanitizer" not in out and "runtime error:" not in out:
            break
        print("monkey FAILED: scene %s, seed %d, %d events, size %dx%d (start %d, from script line %d)"
              % (scene, seed, events, width, height, starts, first + 1))
        print("repeat with: %s %s --bramblet %s --scene %s --seed %d --events %d --size %dx%d"
              % (sys.executable, os.path.abspath(__file__), args.bramblet, scene, seed, events, width, height))
        print("exit code: %s" % code)
        print("--- the program's output (end) ---")
        print(out[-6000:])
        print("--- the script (%s) ---" % script_path)
        shown = lines if args.print_all or len(lines) <= 400 else lines[first:first + 400]
        if shown is not lines:
            print("(lines %d to %d of %d; --print-all shows all)" % (first + 1, first + len(shown), len(lines)))
        print("\n".join(shown))
        return False
    if args.keep:
        print("kept %s" % work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    print("monkey passed: scene %s, seed %d, %d events, %dx%d, %d start(s)" % (scene, seed, events, width, height, starts))
    return True


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--bramblet", required=True, help="the program to drive")
    p.add_argument("--scene", action="append", help="start scene (repeatable)")
    p.add_argument("--all", action="store_true", help="every start scene the content has")
    p.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    p.add_argument("--seed", type=int, help="the first seed (default: from the scene's name)")
    p.add_argument("--runs", type=int, default=1, help="runs per scene, seeds counting up")
    p.add_argument("--events", type=int, default=2000)
    p.add_argument("--size", help="WxH (default: one of three by seed)")
    p.add_argument("--timeout", type=int, default=600, help="seconds before a run counts as hung")
    p.add_argument("--max-starts", type=int, default=100)
    p.add_argument("--keep", action="store_true", help="keep the work folder of a passing run")
    p.add_argument("--print-all", action="store_true", help="print the whole script on a failure")
    p.add_argument("--print-script", action="store_true", help="print the script and do not run it")
    args = p.parse_args()

    scenes = list(args.scene or [])
    if args.all:
        scenes += [s for s in START_SCENES
                   if os.path.exists(os.path.join(args.content, "scenes", s + ".json"))]
    if not scenes:
        p.error("give --scene NAME or --all")
    ok = True
    for scene in scenes:
        # A scene's default seed is fixed (a CI failure repeats), and differs between scenes.
        first = args.seed if args.seed is not None else sum(ord(c) * (i + 1) for i, c in enumerate(scene))
        for seed in range(first, first + args.runs):
            size = SIZES[seed % len(SIZES)]
            if args.size:
                w, h = args.size.split("x")
                size = (int(w), int(h))
            if args.print_script:
                print("\n".join(generate(seed, args.events, *size)))
                continue
            ok = run(args, scene, seed, args.events, size, None) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
