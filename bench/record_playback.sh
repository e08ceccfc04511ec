#!/bin/sh
# Playback as the screen shows it: the playback benchmark's clips played in
# the real window under an X server (Xvfb), the screen recorded by FFmpeg's
# x11grab at 50 frames a second, and the changes of the input view between
# recorded frames counted (bench/recorded_changes.py). Prints, for each
# case, the changes a second while the clip plays and the longest time the
# view stood still meanwhile, beside what the page's timer gave.
#
# Usage: bench/record_playback.sh BUILD_DIR [DISPLAY_NUMBER [CASE...]]
# CASE is a benchmark name of bench_ui_clip_playback (h264_720p25,
# hevc10_4k30, ...); by default 720p H.264 and 4K HEVC.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
display=":${2:-21}"
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
cases=${*:-h264_720p25 hevc10_4k30}
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$work"' EXIT INT TERM

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

for name in $cases; do
  recording="$work/$name.mkv"
  # Lossless, so that a still view gives identical frames.
  ffmpeg -v error -nostdin -y -f x11grab -framerate 50 -video_size 1600x1000 -i "$display" \
    -c:v libx264rgb -preset ultrafast -qp 0 "$recording" &
  grabber=$!
  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bench_ui_clip_playback" \
    --benchmark_filter="/$name/" >"$work/$name.txt" 2>&1
  sleep 1
  kill -INT "$grabber"
  wait "$grabber" || true
  python3 "$here/recorded_changes.py" "$name" "$recording" "$work/$name.txt"
done
