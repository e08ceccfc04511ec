"""Changes of the input view in a recording of the screen, for
record_playback.sh: NAME RECORDING BENCHMARK_OUTPUT.

The view's place comes from the benchmark's view_* figures. FFmpeg's
mpdecimate keeps every recorded frame whose view differs from the last one
kept; their times are the changes.
"""
import re
import subprocess
import sys

SCREEN_WIDTH, SCREEN_HEIGHT = 1600, 1000
# Changes further apart than this are not one playback.
RUN_GAP_S = 2.0


def figures(text):
    return {key: float(value) for key, value in re.findall(r"(\w+)=([0-9.]+)", text)}


def view_crop(found):
    x = min(max(int(found["view_x"]), 0), SCREEN_WIDTH - 2)
    y = min(max(int(found["view_y"]), 0), SCREEN_HEIGHT - 2)
    width = max(min(int(found["view_width"]), SCREEN_WIDTH - x), 2)
    height = max(min(int(found["view_height"]), SCREEN_HEIGHT - y), 2)
    return f"crop={width}:{height}:{x}:{y}"


def change_times(recording, crop):
    log = subprocess.run(
        ["ffmpeg", "-v", "info", "-nostdin", "-i", recording, "-vf",
         f"{crop},mpdecimate=hi=1:lo=1:frac=0,showinfo", "-f", "null", "-"],
        capture_output=True, text=True, check=True).stderr
    return [float(t) for t in re.findall(r"pts_time:([0-9.]+)", log)]


def played(times):
    """The longest run of changes less than RUN_GAP_S apart, without its
    first change: the clip's first frame, shown when it was added (the
    page's timer counts from the second too)."""
    runs, run = [], times[:1]
    for before, after in zip(times, times[1:]):
        if after - before < RUN_GAP_S:
            run.append(after)
        else:
            runs.append(run)
            run = [after]
    runs.append(run)
    return max(runs, key=len)[1:]


def main():
    name, recording, output = sys.argv[1:4]
    found = figures(open(output).read())
    if "view_x" not in found:
        print(f"{name}: the benchmark did not run")
        return 1
    shown = played(change_times(recording, view_crop(found)))
    if len(shown) < 2:
        print(f"{name}: no playback seen")
        return 1
    span = shown[-1] - shown[0]
    longest = max(b - a for a, b in zip(shown, shown[1:]))
    print(f"{name}: {len(shown)} changes in {span:.2f} s, {(len(shown) - 1) / span:.1f} a second, "
          f"longest gap {longest * 1000:.0f} ms; the page's timer: {found['fps']:.1f} a second, "
          f"longest {found['longest_ms']:.0f} ms, {int(found['frames'])} frames")
    return 0


if __name__ == "__main__":
    sys.exit(main())
