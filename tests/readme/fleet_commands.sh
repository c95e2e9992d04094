#!/usr/bin/env bash
# The README's fleet commands as a newcomer types them, in the source folder, each given a folder of this
# run's own for DATA and this build for BUILD and TYPE: `make fleet` builds the generator and fills the
# folder, then `make run` starts the program over it, which is closed as the desktop closes it.
# Usage: fleet_commands.sh SOURCE_DIR BUILD_DIR BUILD_TYPE
set -euo pipefail
source_dir=$1 build_dir=$2 build_type=$3
cd "$source_dir"
# A fresh shell: nothing of an outer make's command line or job server.
unset MAKEFLAGS MFLAGS MAKELEVEL

mapfile -t commands < <(sed -n 's/^    \(make \(fleet\|run\) DATA=.*\)$/\1/p' README.md)
if [ "${#commands[@]}" -ne 2 ] || [[ "${commands[0]}" != "make fleet "* ]] || [[ "${commands[1]}" != "make run "* ]]; then
    echo "README: expected 'make fleet DATA=...' then 'make run DATA=...', found:" "${commands[@]}" >&2
    exit 1
fi
folder=${commands[0]#*DATA=}
if [ "${commands[1]#*DATA=}" != "$folder" ]; then
    echo "README: the fleet is run from another folder than it is made in" >&2
    exit 1
fi

work=$(mktemp -d)
program=""
cleanup() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
data=$work/$folder
overrides=("DATA=$data" "BUILD=$build_dir" "TYPE=$build_type")

# As on a fresh clone, where `make run` built no generator: the command itself must build it.
rm -f "$build_dir/fixturegen"
# shellcheck disable=SC2086 # the README's words, as the shell splits them
${commands[0]%%DATA=*} "${overrides[@]}"
[ -f "$data/UNIDADES.DTK" ] || { echo "make fleet wrote no vehicles into $data" >&2; exit 1; }

# The program make started, found in make's session.
program_in_session() {
    local stat pid comm session
    for stat in /proc/[0-9]*/stat; do
        read -r pid comm _ _ _ session _ <"$stat" 2>/dev/null || continue
        if [ "$comm" = "(karvento)" ] && [ "$session" = "$1" ]; then echo "$pid"; fi
    done
}

# shellcheck disable=SC2086
setsid ${commands[1]%%DATA=*} "${overrides[@]}" &
run=$!
for _ in $(seq 600); do
    program=$(program_in_session "$run")
    [ -n "$program" ] && break
    kill -0 "$run" 2>/dev/null || break
    sleep 0.2
done
[ -n "$program" ] || { echo "make run started no program" >&2; wait "$run"; exit 1; }
sleep 2
kill -0 "$program" || { echo "the program ended on its own at start" >&2; exit 1; }
kill -TERM "$program"
wait "$run" || { echo "make run failed once the program was closed" >&2; exit 1; }
program=""
[ -f "$data/manual.pdf" ] || { echo "make run left no user guide in $data" >&2; exit 1; }
