#!/bin/sh
# Renders the care, collection and friends screens as a player sees them, in English and
# Japanese, and the contact sheets of their packages, into docs/images/ (run from the
# repository root after a build).
set -e
P=${P:-build/release/tools/preview/pawbury-preview}
OUT=${OUT:-docs/images}
TMP=$(mktemp -d)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
for lang in en ja; do
    lib=$TMP/$lang
    python3 tools/art/care_coll_review.py "$lib" "$lang"
    for f in assets/images/ui/*.pkg; do
        case $(basename "$f") in Care.pkg|Collection.pkg|Friends.pkg) ;; *) ln -s "$PWD/$f" "$lib/";; esac
    done
    ln -s "$PWD/assets/images/ui/Colors" "$lib/Colors"
    for s in RvNowTv RvToilet RvCompose RvAlbum RvAlbumPage RvCatPage RvFriends; do
        "$P" --lib "$lib" --lib assets/images/Cats "$lib/CareCollReview.pkg" --symbol "$s" --scale "${SCALE:-0.5}" -o "$TMP/$s-$lang.png"
    done
done
for s in RvRoomBall RvRoomStroke RvRoomGifts; do
    "$P" --lib "$TMP/en" --lib assets/images/Cats "$TMP/en/CareCollReview.pkg" --symbol "$s" --scale "${SCALE:-0.5}" -o "$TMP/$s.png"
done
echo "$TMP"
