#!/usr/bin/env bash
# The start-up benchmark on an X server of its own; options go to bench/startup/startup.py
# (--build DIR, --runs N, --events 0,1000,10000,100000, --weather).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" python3 "$here/startup/startup.py" "$@"
