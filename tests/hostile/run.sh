#!/usr/bin/env bash
# Runs every command of the command line on hostile inputs and outputs, each
# run under `ulimit -v 4000000` and `timeout 30`. The inputs are checksummed
# before and after, and each run's output name holds an old file first.
# Fails on a hang (exit 124), a crash (a signal), a changed input, or an old
# output lost by a run that failed.
#
# Usage: tests/hostile/run.sh BUILD/dotwright-cli
# The media are made with FFmpeg's ffmpeg program.
set -u

cli=$(realpath "${1:?usage: run.sh DOTWRIGHT-CLI}")
data=$(dirname "$cli")/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir in out

# ---- inputs ----------------------------------------------------------------
media() { ffmpeg -v error -y -f lavfi -i testsrc=size=96x64:rate=10 "$@" </dev/null; }
media -frames:v 1 in/photo.png
media -frames:v 1 in/photo.jpg
media -frames:v 1 in/photo.bmp
media -frames:v 12 in/clip.gif
media -frames:v 12 -c:v mpeg4 in/clip.mp4
media -frames:v 12 -c:v mjpeg in/clip.avi
"$cli" pack in/anim.qma in/photo.png in/photo.jpg in/photo.bmp >/dev/null
"$cli" pack in/still.qml in/photo.png >/dev/null
for f in photo.png photo.jpg photo.bmp clip.gif clip.mp4 clip.avi anim.qma still.qml; do
  size=$(stat -c %s "in/$f")
  head -c $((size / 2)) "in/$f" >"in/cut-$f"
  head -c 7 "in/$f" >"in/stub-$f"
done
# A valid clip followed by a long run of zeros, and one whose frames are zeros.
cp in/clip.avi in/zero-tail.avi
truncate -s 300M in/zero-tail.avi
cp in/clip.avi in/zero-body.avi
dd if=/dev/zero of=in/zero-body.avi bs=1 seek=400 count=$(($(stat -c %s in/clip.avi) - 800)) \
  conv=notrunc status=none
: >in/empty.png
: >in/empty.qma
mkfifo in/pipe.png in/pipe.qma in/pipe.avi in/pipe.pnl
ln -s /dev/zero in/zero.png
ln -s /dev/zero in/zero.qma
ln -s loop-b.png in/loop-a.png
ln -s loop-a.png in/loop-b.png
ln -s loop-b.qma in/loop-a.qma
ln -s loop-a.qma in/loop-b.qma
mkdir in/folder.png
# Device files that claim more than they hold: 65,535 frames with one there,
# and a frame claiming the largest size its header can give.
record=$(stat -c %s in/still.qml)
{ printf 'qa\377\377'; cat in/still.qml; } >in/claims.qma
{ printf 'qa\000\001'; head -c 2 in/still.qml; printf '\377\377\377\377\377\377\377\377'; } \
  >in/huge-frame.qma
# A legal animation of 65,535 frames: the record doubled to 65,536, one cut.
cp in/still.qml rec.bin
for _ in $(seq 16); do cat rec.bin rec.bin >rec2.bin && mv rec2.bin rec.bin; done
{ printf 'qa\377\377'; head -c $((65535 * record)) rec.bin; } >in/long.qma
rm rec.bin
# A panel picture of 10000 x 5001 pixels in a few bytes (RLE8 that ends at
# once), pictures named as panel definitions, and definitions naming hostile
# pictures.
le32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))"; \
         printf "\\$(printf %03o $(($1 >> 16 & 255)))\\$(printf %03o $(($1 >> 24 & 255)))"; }
{
  printf 'BM'; le32 1080; le32 0; le32 1078; le32 40; le32 10000; le32 5001
  printf '\001\000\010\000'; le32 1; le32 2; le32 2835; le32 2835; le32 256; le32 0
  head -c 1024 /dev/zero; printf '\000\001'
} >in/huge-panel.bmp
cp in/photo.jpg in/photo.pnl
cp in/clip.avi in/clip.pnl
for picture in huge-panel.bmp pipe.png zero.png loop-a.png cut-photo.bmp clip.gif folder.png; do
  sed "s|^PanelFile=.*|PanelFile=$picture|" "$data/Panel.pnl" >"in/with-${picture%.*}.pnl"
done
cp "$data/Panel.bmp" in/Panel.bmp
cp "$data/Panel.pnl" in/good.pnl

long=$(printf 'n%.0s' $(seq 130))
inputs=()
for f in in/*; do inputs+=("$f"); done

# The inputs' names, kinds, sizes, times, inodes and link targets, but for
# the names given: a run's own output may take the place of a file there.
listing() {
  find in -mindepth 1 -printf '%p %y %s %T@ %i %l\n' | awk -v a="${1:-}" -v b="${2:-}" '$1 != a && $1 != b' | sort
}
sums() { find in -type f -exec md5sum {} + | sort; }
before_sums=$(sums)

# ---- runs ------------------------------------------------------------------
cases=0
failures=0
fail() {
  failures=$((failures + 1))
  echo "FAIL ($1): dotwright-cli ${*:2}"
}
# run TARGET ARG...: TARGET is the output name the run writes ("" for none),
# which alone may change (or what a link there points at); a new plain name
# gets an old file first, which a failed run must leave as it was.
run() {
  local target=$1 fresh=0
  shift
  cases=$((cases + 1))
  if [ -n "$target" ] && [ ! -e "$target" ] && [ ! -L "$target" ]; then
    printf 'old output\n' 2>/dev/null >"$target" && fresh=1
  fi
  local own=""
  [ -n "$target" ] && own=$(realpath -m --relative-to=. "$target")
  local before
  before=$(listing "$target" "$own")
  (ulimit -v 4000000 && exec timeout 30 "$cli" "$@") >run.log 2>&1 </dev/null
  local status=$?
  if [ $status -eq 124 ]; then
    fail hang "$@"
  elif [ $status -gt 128 ]; then
    fail "signal $((status - 128))" "$@"
  fi
  if [ "$(listing "$target" "$own")" != "$before" ]; then fail "an input changed" "$@"; fi
  if [ $fresh -eq 1 ] && [ $status -ne 0 ] && [ "$(cat "$target" 2>/dev/null)" != "old output" ]; then
    fail "the old output was lost" "$@"
  fi
  if [ -n "$target" ] && [ $fresh -eq 1 ]; then rm -rf "$target"; fi
}

for input in "${inputs[@]}"; do
  n=$cases
  run "" info "$input"
  run "" probe "$input"
  run "out/frame$n.png" frame "$input" 1 "out/frame$n.png"
  run "out/make$n.qma" make "out/make$n.qma" "$input"
  run "out/pack$n.qma" pack "out/pack$n.qma" "$input"
  run "out/export$n.gif" export "$input" "out/export$n.gif"
  mkdir "out/folder$n"
  run "out/folder$n/frame_001.png" export "$input" "out/folder$n"
  rm -rf "out/folder$n"
  run "out/preview$n.gif" preview "$input" "out/preview$n.gif"
  run "out/preview$n.apng" preview "$input" "out/preview$n.apng"
  run "out/panel$n.png" preview in/anim.qma "out/panel$n.png" --pnl "$input"
  run "out/text$n.qma" text "out/text$n.qma" --text A --onto "$input"
done

# No run above wrote any input; from here on, runs that name an input as
# their output may replace it, and only it.
if [ "$(sums)" != "$before_sums" ]; then
  failures=$((failures + 1))
  echo "FAIL: an input's bytes changed"
fi

# Outputs that are pipes, devices, loops of links, links to inputs, the
# inputs themselves, a folder, and names longer than the device files keep.
mkfifo out/pipe.qma out/pipe.png out/pipe.gif
ln -s /dev/null out/null.qma
ln -s /dev/null out/null.png
ln -s /dev/null out/null.gif
ln -s loop-b.qma out/loop-a.qma
ln -s loop-a.qma out/loop-b.qma
ln -s loop-b.png out/loop-a.png
ln -s loop-a.png out/loop-b.png
ln -s ../in/anim.qma out/to-input.qma
ln -s ../in/photo.png out/to-input.png
ln -s ../in/clip.gif out/to-input.gif
mkdir out/folder.qma out/folder.png
# run_keeping FILE TARGET ARG...: as run, and FILE (an input named as the
# output, or the input a link at the output points at) keeps its bytes.
run_keeping() {
  local kept=$1 sum
  shift
  sum=$(md5sum <"$kept")
  run "$@"
  if [ "$(md5sum <"$kept")" != "$sum" ]; then fail "$kept changed" "${@:2}"; fi
}
run_keeping in/photo.png in/photo.png frame in/photo.png 1 in/photo.png
run_keeping in/clip.gif in/clip.gif preview in/anim.qma in/clip.gif --pnl in/with-clip.pnl
run_keeping in/photo.png out/to-input.png frame in/clip.avi 1 out/to-input.png
run_keeping in/clip.gif out/to-input.gif preview in/anim.qma out/to-input.gif
ln -sfn ../in/photo.png out/to-input.png
ln -sfn ../in/clip.gif out/to-input.gif
for target in out/pipe.qma out/null.qma out/loop-a.qma out/to-input.qma in/anim.qma in/still.qml \
              out/folder.qma "out/$long.qma" out/missing/x.qma; do
  run "$target" pack "$target" in/photo.png
  run "$target" make "$target" in/clip.avi
  run "$target" text "$target" --text A --onto in/anim.qma
done
for target in out/pipe.png out/null.png out/loop-a.png out/to-input.png in/photo.png \
              in/clip.avi out/folder.png "out/$long.png" out/photo.jpg; do
  run "$target" frame in/clip.avi 1 "$target"
  run "$target" preview in/anim.qma "$target"
done
for target in out/pipe.gif out/null.gif out/to-input.gif in/clip.gif "out/$long.gif"; do
  run "$target" export in/anim.qma "$target"
  run "$target" preview in/anim.qma "$target"
done
run "" export in/anim.qma in/anim.qma
run "" export in/anim.qma out/pipe.png

echo "$cases cases, $failures failed"
[ $failures -eq 0 ]
