/*
 * Walks slash-joined child names down a sprite tree and fills gaps with named stubs, so callers of
 * part() get an object even when the asset lacks it. Lookup and stub insertion share one walk,
 * holderOf, so a stub lands in the container where the lookup looks when that container exists.
 * The remaining functions place and dim art from Global's screen sizes and language, read at the
 * moment of the call, so a later change there needs a new call.
 */
#include "games/tabby/ui/ScreenKit.h"

#include "games/tabby/Global.h"
#include "platform/display/MovieClip.h"
#include "util/files/DebugLog.h"

#include <string>

namespace tabby {

namespace {

// The container that holds the last name of the path, and that name; null when a container on
// the way is missing. S is the asset's constness, kept for the container found.
template <class S> S* holderOf(S& asset, std::string_view path, std::string_view& leaf) {
    S* holder = &asset;
    std::size_t start = 0;
    // For "_mcBack/_txtTitle" the slash is at 7, so the loop steps into "_mcBack", start becomes 8
    // and the leaf is "_txtTitle". A path without a slash skips the loop and the asset itself is
    // the holder.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        auto next = holder->template getChild<platform::Sprite>(std::string(path.substr(start, slash - start)));
        if (!next) {
            // The leaf is set on failure too, because addStub names its stub from it even without
            // a holder.
            leaf = path.substr(path.rfind('/') + 1);
            return nullptr;
        }
        holder = next.get();
        start = slash + 1;
    }
    leaf = path.substr(start);
    return holder;
}

} // namespace

std::shared_ptr<platform::DisplayObject> ScreenKit::find(const platform::Sprite& asset, std::string_view path) {
    std::string_view leaf;
    const platform::Sprite* holder = holderOf(asset, path, leaf);
    return holder ? holder->getChildByName(std::string(leaf)) : nullptr;
}

void ScreenKit::addStub(platform::Sprite& asset, std::string_view path, std::string_view screen,
                        const std::shared_ptr<platform::DisplayObject>& stub) {
    util::DebugLog::write(std::string(screen) + ": " + asset.name() + " has no " + std::string(path));
    std::string_view leaf;
    platform::Sprite* holder = holderOf(asset, path, leaf);
    stub->setName(std::string(leaf));
    (holder ? holder : &asset)->addChild(stub);
}

void ScreenKit::showLanguageFrame(platform::MovieClip& clip) {
    if (clip.frameOfLabel(Global::lang) > 0) {
        clip.gotoAndStop(Global::lang);
    } else {
        clip.gotoAndStop(1);
    }
}

float ScreenKit::artOffsetX() {
    // The cast comes before the halving, so an odd difference keeps its half: 801 against 1000
    // gives -99.5.
    return static_cast<float>(Global::screenWidth - Global::maxWidth) / 2;
}

float ScreenKit::artOffsetY() {
    return static_cast<float>(Global::screenHeight - Global::maxHeight) / 2;
}

void ScreenKit::placeArt(platform::DisplayObject& object) {
    object.setX(artOffsetX());
    object.setY(artOffsetY());
}

void ScreenKit::drawBackdrop(platform::Sprite& sprite, std::uint32_t color, float alpha, float marginWidth,
                             float marginHeight) {
    // Without the clear, a repeated call would lay a second translucent rectangle over the first
    // and darken it. The rectangle starts at 0, 0, so margins extend it to the right and
    // downwards.
    sprite.graphics().clear();
    sprite.graphics().beginFill(color, alpha);
    sprite.graphics().drawRect(0, 0, static_cast<float>(Global::screenWidth) + marginWidth,
                               static_cast<float>(Global::screenHeight) + marginHeight);
    sprite.graphics().endFill();
}

} // namespace tabby
