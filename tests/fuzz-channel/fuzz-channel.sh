#!/usr/bin/env bash
# Builds one of the channel's libFuzzer targets with clang (AddressSanitizer with leak checks,
# UBSan) and fuzzes it: "envelope" (the default) takes the percent-decoder and the answer
# envelope reader, "login" the whole login answer read into the model.
#
#   tests/fuzz-channel/fuzz-channel.sh [--target envelope|login] [--build-dir DIR] [--seconds N]
#                                      [-- LIBFUZZER ARGS]
#
# The binary, the growing corpus (seeded from tests/fuzz-channel/corpus) and any crash input go
# to DIR (default build/fuzz-channel), one folder per target. Exit status 0: no crash, no leak.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build/fuzz-channel
seconds=20
target=envelope
while [ $# -gt 0 ]; do
    case $1 in
        --target) target=$2; shift 2 ;;
        --build-dir) build=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --) shift; break ;;
        *) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
# The envelope checks its text with the codec's UTF-8 test, so the codec comes along.
sources=("$root/src/util/net/XmlAnswer.cpp" "$root/src/platform/net/UrlEncoding.cpp" "$root"/src/util/codec/*.cpp)
defines=(-DPAWBURY_DATA_KEY='"pawbury26"' -DPAWBURY_DISPLAY_KEY='"pw"')
case $target in
    envelope) sources+=("$here/ChannelFuzz.cpp") ;;
    login)
        # The model and the toolkit below it, as the game's model library holds them.
        sources+=("$here/LoginAnswerFuzz.cpp" "$root"/src/games/tabby/dao/*.cpp "$root"/src/games/tabby/util/Asset*.cpp
                  "$root"/src/util/files/*.cpp "$root"/src/util/time/*.cpp
                  "$root"/src/platform/time/*.cpp) ;;
    *) echo "fuzz-channel: unknown target $target" >&2; exit 2 ;;
esac
build=$build/$target
mkdir -p "$build/corpus" "$build/artifacts"
binary=$build/pawbury-channel-$target-fuzz
# Rebuilt only when a source is newer than the binary.
stale=0
[ -x "$binary" ] || stale=1
for s in "${sources[@]}"; do
    [ "$s" -nt "$binary" ] && stale=1
    [ -f "${s%.cpp}.h" ] && [ "${s%.cpp}.h" -nt "$binary" ] && stale=1
done
if [ "$stale" = 1 ]; then
    clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
        -fno-sanitize-recover=undefined -I"$root/src" "${defines[@]}" "${sources[@]}" -lpugixml -lpthread -o "$binary"
fi
cp -n "$here"/corpus/* "$build/corpus/" 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
echo "fuzz-channel: fuzzing $target for $seconds s"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -dict="$here/channel.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" "$build/corpus"
