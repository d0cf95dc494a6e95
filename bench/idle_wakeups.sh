#!/bin/sh
# How often the program wakes while it waits unseen: started with -min under a private X
# server (without a notification area it starts minimised), left to settle, then watched for
# a while. Prints the calls that end a wait (poll and the like, every thread) per second.
#   bench/idle_wakeups.sh [PROGRAM] [SECONDS]   (default build/bin/tovalo, 60)
set -eu
program=$(realpath "${1:-build/bin/tovalo}")
seconds=${2:-60}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/run"
chmod 700 "$root/run"
export HOME="$root/home" XDG_RUNTIME_DIR="$root/run" TMPDIR="$root"
unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM

xvfb-run -a sh -c '
    "$1" -min >/dev/null 2>&1 &
    pid=$!
    sleep 15
    strace -f -c -o "$2/strace.txt" -e trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,futex,nanosleep,clock_nanosleep -p "$pid" 2>/dev/null &
    tracer=$!
    sleep "$3"
    kill -INT "$tracer"
    wait "$tracer" || true
    kill -TERM "$pid"
    wait "$pid" || true
' sh "$program" "$root" "$seconds"

cat "$root/strace.txt"
awk -v s="$seconds" '$NF ~ /^(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait)$/ { n += $4 }
    END { printf "waits ended: %d in %d s = %.2f a second\n", n, s, n / s }' "$root/strace.txt"
