#!/bin/sh
# Review sheets of the cat art: python3 tools/art/cats/cats_pkg.py --review /tmp/catrev first.
set -e
P=${P:-build-catart/tools/preview/pawbury-preview}
R=${R:-/tmp/catrev}
L="--lib assets/images/Cats --lib assets/images/ui --lib $R/lib"
export SDL_VIDEODRIVER=offscreen
$P $L $R/ReviewLineup.pkg --sheet --columns 8 --cell 150 -o docs/images/cats-normal.png
$P $L $R/ReviewC0001.pkg --sheet --labels --columns 8 --cell 130 -o docs/images/cats-kitten-actions.png
$P $L $R/ReviewC0301.pkg --sheet --labels --columns 8 --cell 130 -o docs/images/cats-adult-actions.png
$P $L $R/ReviewB0001.pkg --sheet --labels --columns 11 --cell 100 -o docs/images/cats-block-actions.png
$P $L $R/ReviewTinted.pkg --sheet --columns 10 --cell 120 -o docs/images/cats-tinted.png
$P $L $R/ReviewAlbum.pkg --sheet --columns 9 --cell 140 -o docs/images/cats-album-portraits.png
$P $L $R/ReviewStar.pkg --sheet --columns 9 --cell 140 -o docs/images/cats-album-stars.png
$P $L $R/ReviewKinds.pkg --symbol Kinds --scale 0.45 -o ${KINDS:-docs/images/cats-kinds-after.png}
