#!/bin/sh
# Review sheets of the shell's art (docs/images/shell-*.png), each screen as a 960 x 640 player
# sees it: python3 tools/art/shell_pkg.py --review /tmp/shellrev > /dev/null first.
set -e
P=${P:-build/release/tools/preview/pawbury-preview}
R=${R:-/tmp/shellrev}
T=$R/png
UI=assets/images/ui
PNG="python3 tools/art/png_tool.py"
export SDL_VIDEODRIVER=offscreen
mkdir -p $T
# The screens are drawn round a room (x -88, y -40): cut the 960 x 640 screen out of the render
# (the preview adds an 8 px margin).
screen() { # LANG SYMBOL OUT
    $P $UI/Common.pkg $UI/Room.pkg $R/$1/Shell.pkg $R/$1/Teach.pkg $R/ShellReview.pkg --symbol $2 -o $T/full.png
    $PNG crop $T/full.png 96 48 960 640 $3
}
for l in en ja; do
    screen $l ReviewSetting $T/setting-$l.png
    screen $l ReviewTeachNew $T/teach-new-$l.png
    screen $l ReviewTeachFriend $T/teach-friend-$l.png
    screen $l ReviewRate $T/rate-$l.png
    for s in TeachNew TeachVisit TeachTouch TeachEat TeachFirstCat TeachLitter TeachCollection TeachAlbum TeachStatus TeachFriend; do
        $P $R/$l/Teach.pkg --symbol Mc$s -o $T/panel-$s-$l.png
    done
done
screen en ReviewCredits $T/credits.png
screen en ReviewBanner $T/banner.png
screen en ReviewInterstitial $T/interstitial.png
$PNG sheet docs/images/shell-setting.png 2 1 $T/setting-en.png $T/setting-ja.png $T/credits.png
$PNG sheet docs/images/shell-teach-screen.png 2 1 $T/teach-new-en.png $T/teach-friend-ja.png
for l in en ja; do
    $PNG sheet docs/images/shell-teach-$l.png 5 1 $T/panel-Teach*-$l.png
done
$PNG sheet docs/images/shell-rate-ads.png 2 1 $T/rate-en.png $T/rate-ja.png $T/banner.png $T/interstitial.png
for f in 150 1440 2700; do
    $P $UI/Quimby_land_movie.pkg --symbol McStoryMovie --frame $f -o $T/full.png
    $PNG crop $T/full.png 8 8 912 551 $T/story-$f.png
done
$PNG sheet docs/images/shell-story.png 3 1 $T/story-150.png $T/story-1440.png $T/story-2700.png
