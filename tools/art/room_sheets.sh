#!/bin/sh
# Review sheets of the room art: python3 tools/art/room_pkg.py --review /tmp/roomrev first.
set -e
P=${P:-build/release/tools/preview/pawbury-preview}
R=${R:-/tmp/roomrev}
L="--lib assets/images/ui --lib assets/images/Cats"
export SDL_VIDEODRIVER=offscreen
$P $L $R/RoomReview.pkg --sheet --labels --columns 5 --cell 210 -o docs/images/room-kinds.png
$P $L $R/RoomReviewEmpty.pkg --symbol ReviewEmpty0001 --scale 0.6 -o docs/images/room-empty.png
$P $L $R/RoomReviewEmotions.pkg --sheet --labels --columns 5 --cell 200 -o docs/images/room-emotions.png
$P $L $R/RoomParts.pkg --sheet --labels --columns 12 --cell 80 -o docs/images/room-parts.png
$P $L $R/StorageBlockReview.pkg --symbol ReviewStorageBlock --scale 0.6 -o docs/images/room-storage-block.png
$P $L $R/RoomReviewScenes.pkg --symbol ReviewTransform1Scene --frame 62 --scale 0.5 -o docs/images/room-growth-kitten.png
$P $L $R/RoomReviewScenes.pkg --symbol ReviewTransform2Scene --frame 150 --scale 0.5 -o docs/images/room-growth-adult.png
