#!/bin/sh
# Idle cost, threads, memory and start-up of a build, in a window under Xvfb (software drawing).
#   tools/measure/idle.sh [build/release/app/bramblet] [idle.py options]
# Prints one line per scene and one for the start-up; see idle.py for what each figure is.
set -e
here=$(dirname "$0")
bin=${1:-build/release/app/bramblet}
[ $# -gt 0 ] && shift
exec xvfb-run -a -s '-screen 0 1280x800x24' python3 "$here/idle.py" "$bin" "$@"
