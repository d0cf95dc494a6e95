#!/bin/sh
# How often the program wakes while it waits unseen: started with -min under a private X
# server (without a notification area it starts minimised), left to settle, then watched for
# a while. Every sleep of every thread ends in a wake-up, so the voluntary context switches of
# all its threads count them. Also shows which threads woke.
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
# A place is set, so no first-start question waits; its weather host answers nothing at once.
settings="$HOME/.local/share/Tovalo Calendar/Settings"
mkdir -p "$settings"
printf '[Weather]\r\nSource = provider\r\nLocId = 97630\r\n' >"$settings/settings.ini"
for key in ProviderHost HourlyHost AlertHost; do
    printf '%s = http://127.0.0.1:9\r\n' "$key" >>"$settings/settings.ini"
done

xvfb-run -a sh -c '
    switches() {
        for task in /proc/$1/task/*; do
            printf "%s %s " "$(cat "$task/comm")" "${task##*/}"
            grep voluntary_ctxt_switches "$task/status" | grep -v nonvoluntary | tr -dc 0-9
            echo
        done
    }
    "$1" -min >/dev/null 2>&1 &
    pid=$!
    sleep 15
    switches "$pid" >"$2/before.txt"
    sleep "$3"
    switches "$pid" >"$2/after.txt"
    kill -TERM "$pid"
    wait "$pid" || true
' sh "$program" "$root" "$seconds"

awk -v s="$seconds" '
    NR == FNR { start[$2] = $3; next }
    { n = $3 - start[$2]; total += n; if (n > 0) printf "  %-20s %6d\n", $1 " " $2, n }
    END { printf "wake-ups: %d in %d s = %.2f a second\n", total, s, total / s }
' "$root/before.txt" "$root/after.txt"
