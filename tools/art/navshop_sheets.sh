#!/bin/sh
# Review sheets of the navigation and shop art (docs/images/nav-*.png, shop-*.png): each shows a
# 960 x 640 screen at half size, in English and Japanese.
set -e
P=${P:-build/release/tools/preview/pawbury-preview}
R=${R:-/tmp/navshoprev}
L="--lib assets/images/ui --lib assets/images/Cats"
export SDL_VIDEODRIVER=offscreen
python3 tools/art/nav_pkg.py --review $R/nav
python3 tools/art/shop_pkg.py --review $R/shop
# Every review symbol draws the lobby from the design area's top left, so the screen's window
# is the same in each render: design (88, 40) lies at (98, 48) of the picture.
W=98:48:960:640
for lang in en ja; do
    $P $L $R/nav/$lang/NavReview1.pkg --symbol ReviewLobby -o $R/lobby-$lang.png
    $P $L $R/nav/$lang/NavReview2.pkg --symbol ReviewBar2 -o $R/bar2-$lang.png
    $P $L $R/nav/$lang/NavReview2.pkg --symbol ReviewGoodsMenu -o $R/goods-$lang.png
    for s in ReviewStrgV2 ReviewStrgF0 ReviewStrgT2 ReviewStore; do
        $P $L $R/nav/$lang/NavReview2.pkg $R/shop/$lang/ShopReview.pkg --symbol $s -o $R/$s-$lang.png
    done
done
python3 tools/art/png_sheet.py docs/images/nav-lobby.png --scale 2 --columns 2 $R/lobby-en.png:$W $R/lobby-ja.png:$W \
    $R/bar2-en.png:$W $R/bar2-ja.png:$W
python3 tools/art/png_sheet.py docs/images/nav-goods-menu.png --scale 2 --columns 2 $R/goods-en.png:$W $R/goods-ja.png:$W
python3 tools/art/png_sheet.py docs/images/shop-storage.png --scale 2 --columns 2 $R/ReviewStrgV2-en.png:$W $R/ReviewStrgF0-ja.png:$W \
    $R/ReviewStrgT2-ja.png:$W $R/ReviewStrgF0-en.png:$W
python3 tools/art/png_sheet.py docs/images/shop-exchange.png --scale 2 --columns 2 $R/ReviewStore-en.png:$W $R/ReviewStore-ja.png:$W
$P assets/images/ui/Common.pkg assets/images/ui/Navigation.pkg --symbol BtnMenuAlbum --label up --scale 2 -o $R/b1.png
$P assets/images/ui/Common.pkg assets/images/ui/Navigation.pkg --symbol BtnMenuAlbum --label over --scale 2 -o $R/b2.png
$P assets/images/ui/Common.pkg assets/images/ui/Navigation.pkg --symbol BtnMenuAlbum --label down --scale 2 -o $R/b3.png
python3 tools/art/png_sheet.py docs/images/nav-button-states.png --columns 3 $R/b1.png:0:0:160:160 $R/b2.png:0:0:160:160 $R/b3.png:0:0:160:160
