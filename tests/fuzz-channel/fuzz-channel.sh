#!/usr/bin/env bash
# Builds the channel's libFuzzer target with clang (AddressSanitizer with leak checks, UBSan)
# and fuzzes the percent-decoder and the answer envelope reader.
#
#   tests/fuzz-channel/fuzz-channel.sh [--build-dir DIR] [--seconds N] [-- LIBFUZZER ARGS]
#
# The binary, the growing corpus (seeded from tests/fuzz-channel/corpus) and any crash input go
# to DIR (default build/fuzz-channel). Exit status 0: no crash, no leak.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build/fuzz-channel
seconds=20
while [ $# -gt 0 ]; do
    case $1 in
        --build-dir) build=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --) shift; break ;;
        *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
mkdir -p "$build/corpus" "$build/artifacts"
binary=$build/pawbury-channel-fuzz
sources=("$here/ChannelFuzz.cpp" "$root/src/util/net/XmlAnswer.cpp" "$root/src/platform/net/UrlEncoding.cpp")
# Rebuilt only when a source is newer than the binary.
stale=0
[ -x "$binary" ] || stale=1
for s in "${sources[@]}"; do [ "$s" -nt "$binary" ] && stale=1; done
if [ "$stale" = 1 ]; then
    clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
        -fno-sanitize-recover=undefined -I"$root/src" "${sources[@]}" -lpugixml -o "$binary"
fi
cp -n "$here"/corpus/* "$build/corpus/" 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
echo "fuzz-channel: fuzzing for $seconds s"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -dict="$here/channel.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" "$build/corpus"
