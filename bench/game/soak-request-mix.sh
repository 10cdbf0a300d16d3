#!/usr/bin/env bash
# Plays the soak's days against the standalone server and counts the scripts of its request log.
#
#   bench/game/soak-request-mix.sh BUILD_DIR [DAYS] [OUT_LOG]
#
# The soak keeps its server's log in a private temporary folder that it removes at the end, so the
# log is followed from the moment it appears and copied to OUT_LOG (default: a file under
# a fresh mktemp folder). Prints one line per script: requests and share of all requests.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
build=$(cd "$1" && pwd)
days=${2:-3}
work=$(mktemp -d /tmp/pawbury-soakmix.XXXXXX)
out=${3:-$work/server.log}
mkdir -p "$work/tmp"
TMPDIR=$work/tmp PAWBURY_SOAK_DAYS=$days "$build/tests/soak/pw_soak_tests" \
    --gtest_filter='*DaysOfVisits*' >"$work/soak.out" 2>&1 &
soak=$!
log=
while [ -z "$log" ] && kill -0 "$soak" 2>/dev/null; do
    log=$(find "$work/tmp" -name server.log -path '*/server/*' 2>/dev/null | head -n 1)
    sleep 0.2
done
[ -n "$log" ] || { cat "$work/soak.out" >&2; exit 1; }
tail -n +1 -F "$log" --pid "$soak" >"$out" 2>/dev/null &
follower=$!
rc=0
wait "$soak" || rc=$?
wait "$follower" || true
grep -E '^(soak|\[  )' "$work/soak.out" | grep -v '^\[ RUN' >&2 || true
echo "soak exit $rc; server log: $out" >&2
grep -o 'event=request .* script=[^ ]*' "$out" | sed 's/.*script=//' | sort | uniq -c | sort -rn |
    awk '{n[NR]=$1; s[NR]=$2; t+=$1} END {for (i=1;i<=NR;i++) printf "%-28s %7d %6.2f %%\n", s[i], n[i], 100*n[i]/t; printf "%-28s %7d\n", "all", t}'
exit $rc
