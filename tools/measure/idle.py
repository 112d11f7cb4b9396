#!/usr/bin/env python3
"""Measures the program in a real window (run it under Xvfb: tools/measure/idle.sh does).

For each scene: the program starts on it, is left untouched for SETTLE seconds (idle motion
then runs at its idle rate), and is then watched for WATCH seconds: CPU of all its threads (in %
of one core), the thread count, frames drawn a second (from the log lines the program writes
when BRAMBLET_FRAME_COUNTS is set; a build without them reports "?"), peak RSS. A start from
the intro gives the time from launch to the first frame and to the first accepted tap on the
home hub (taps on the kids-menu entry every 50 ms until the kids menu loads; the delay from an
accepted tap to that load is measured once on a settled hub and taken off)."""
import argparse, ctypes, os, re, subprocess, sys, tempfile, threading, time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        parts = f.read().rsplit(")", 1)[1].split()
    return (int(parts[11]) + int(parts[12])) / TICK


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Tapper:
    """Taps through the X server's test extension (the program sees a real mouse)."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.t = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.d = self.x.XOpenDisplay(None)
        if not self.d:
            raise SystemExit("no X display")
        self.d = ctypes.c_void_p(self.d)

    def tap(self, px, py):
        self.t.XTestFakeMotionEvent(self.d, -1, int(px), int(py), 0)
        self.t.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.x.XFlush(self.d)
        time.sleep(0.03)
        self.t.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.x.XFlush(self.d)


class Run:
    def __init__(self, binary, scene, size, extra=()):
        self.data = tempfile.mkdtemp(prefix="bramblet-measure-")
        args = [binary, "--data-dir", self.data, "--size", size, "--seed", "1"]
        if scene:
            args += ["--scene", scene]
        args += list(extra)
        env = dict(os.environ, BRAMBLET_FRAME_COUNTS="1")
        self.lines = []
        self.start = time.monotonic()
        self.p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        # The program's log file, stamped with the time each line is seen (5 ms polls).
        path = os.path.join(self.data, "bramblet.log")
        while not os.path.exists(path):
            if self.p.poll() is not None:
                return
            time.sleep(0.005)
        with open(path) as f:
            buf = ""
            while True:
                chunk = f.read()
                if chunk:
                    buf += chunk
                    *done, buf = buf.split("\n")
                    now = time.monotonic() - self.start
                    self.lines.extend((now, l) for l in done)
                elif self.p.poll() is not None:
                    return
                else:
                    time.sleep(0.005)

    def first(self, pattern, after=0.0):
        for t, l in list(self.lines):
            if t >= after and re.search(pattern, l):
                return t
        return None

    def wait_for(self, pattern, limit, after=0.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            t = self.first(pattern, after)
            if t is not None:
                return t
            time.sleep(0.005)
        return None

    def frames_drawn(self):
        counts = [(t, int(m.group(1))) for t, l in list(self.lines) if (m := re.search(r"frame counts at .*: (\d+) drawn", l))]
        return counts[-1][1] if counts else None

    def stop(self):
        self.p.terminate()
        try:
            self.p.wait(10)
        except subprocess.TimeoutExpired:
            self.p.kill()


def idle(binary, scene, size, settle, watch):
    r = Run(binary, scene, size)
    time.sleep(settle)
    pid = r.p.pid
    c0, f0, t0 = cpu_seconds(pid), r.frames_drawn(), time.monotonic()
    threads = status(pid, "Threads")
    time.sleep(watch)
    c1, f1, t1 = cpu_seconds(pid), r.frames_drawn(), time.monotonic()
    threads = max(threads, status(pid, "Threads"))
    rss = status(pid, "VmHWM") / 1024
    r.stop()
    fps = "?" if f0 is None or f1 is None else f"{(f1 - f0) / (t1 - t0):.2f}"
    return {"cpu": 100 * (c1 - c0) / (t1 - t0), "fps": fps, "threads": threads, "rss": rss}


def startup(binary, size, tap_at):
    tapper = Tapper()
    # The delay from an accepted tap to the kids menu's load, on a settled hub.
    r = Run(binary, "MainScene", size)
    r.wait_for(r"scene 'MainScene' loaded", 20)
    time.sleep(4)
    t = time.monotonic() - r.start
    tapper.tap(*tap_at)
    loaded = r.wait_for(r"scene 'menu' loaded", 10, after=t)
    r.stop()
    delay = (loaded - t) if loaded else None
    # From launch: the first frame and the first accepted tap.
    r = Run(binary, None, size)
    r.wait_for(r"scene 'Intro' loaded", 20)
    loaded = None
    while time.monotonic() - r.start < 20:
        tapper.tap(*tap_at)
        loaded = r.first(r"scene 'menu' loaded")
        if loaded:
            break
        time.sleep(0.02)
    r.stop()
    accepted = loaded - delay if loaded and delay is not None else None
    # A build without the "first frame shown" line: the intro's load, just before its first frame.
    frame = r.first(r"first frame shown")
    if frame is None:
        frame = r.first(r"scene 'Intro' loaded")
    marks = []
    for label, pattern in (("intro loaded", r"scene 'Intro' loaded"), ("first frame", r"first frame shown"),
                           ("splash loaded", r"scene 'Splash' loaded"), ("hub loaded", r"scene 'MainScene' loaded")):
        t = r.first(pattern)
        marks.append(f"{label} {t:.2f} s" if t is not None else f"{label} ?")
    print("start-up timeline: " + ", ".join(marks), flush=True)
    return {"first_frame": frame, "menu_loaded": loaded, "tap_to_load": delay, "first_accepted_tap": accepted}


def album_play(binary, size, steps):
    """Peak RSS from launch to an album coloured with 50 fills, then after 60 s more of play.
    `steps`: x,y taps from the hub to a drawing on the colouring screen (2.5 s apart)."""
    tapper = Tapper()
    r = Run(binary, None, size)
    r.wait_for(r"scene 'MainScene' loaded", 30)
    time.sleep(3)
    for x, y in steps:
        tapper.tap(x, y)
        time.sleep(2.5)
    w, h = (int(v) for v in size.split("x"))
    # Fills over the drawing's page (the middle of the screen), a crayon change every ten.
    crayons = [(int(w * 0.82), int(h * (0.44 + 0.09 * i))) for i in range(5)]
    points = [(int(w * (0.33 + 0.035 * (i % 10))), int(h * (0.27 + 0.11 * (i // 10)))) for i in range(50)]
    for i, (x, y) in enumerate(points):
        if i % 10 == 0:
            tapper.tap(*crayons[(i // 10) % len(crayons)])
        tapper.tap(x, y)
        time.sleep(0.15)
    album = status(r.p.pid, "VmHWM") / 1024
    end = time.monotonic() + 60
    i = 0
    while time.monotonic() < end:
        tapper.tap(*points[(i * 7) % len(points)])
        if i % 10 == 0:
            tapper.tap(*crayons[i % len(crayons)])
        i += 1
        time.sleep(0.3)
    played = status(r.p.pid, "VmHWM") / 1024
    r.stop()
    return album, played


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--size", default="1280x800")
    ap.add_argument("--settle", type=float, default=12)
    ap.add_argument("--watch", type=float, default=30)
    ap.add_argument("--scenes", default="MainScene,menu,Game")
    ap.add_argument("--kids-menu-at", default="", help="x,y of the hub's kids-menu entry in screen pixels")
    ap.add_argument("--album-steps", default="",
                    help="taps from the hub to a drawing, x,y;x,y;... (1280x800: 990,370;460,330;320,400)")
    a = ap.parse_args()
    for scene in [s for s in a.scenes.split(",") if s]:
        m = idle(a.binary, scene, a.size, a.settle, a.watch)
        print(f"idle {scene:10s} cpu {m['cpu']:6.2f} % of a core   frames drawn/s {m['fps']:>6s}   threads {m['threads']:3d}   peak RSS {m['rss']:6.1f} MB", flush=True)
    if a.album_steps:
        steps = [tuple(int(v) for v in p.split(",")) for p in a.album_steps.split(";")]
        album, played = album_play(a.binary, a.size, steps)
        print(f"peak RSS: {album:.1f} MB at an album with 50 fills, {played:.1f} MB after 60 s more of play", flush=True)
    if a.kids_menu_at:
        x, y = (float(v) for v in a.kids_menu_at.split(","))
        s = startup(a.binary, a.size, (x, y))
        fmt = lambda v: "?" if v is None else f"{v:.2f} s"
        print(f"start-up: first frame {fmt(s['first_frame'])}, first accepted tap on the hub {fmt(s['first_accepted_tap'])} "
              f"(kids menu loaded {fmt(s['menu_loaded'])}, tap to load {fmt(s['tap_to_load'])})", flush=True)


if __name__ == "__main__":
    main()
