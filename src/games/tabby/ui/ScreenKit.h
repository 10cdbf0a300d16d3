#pragma once

#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace tabby {

// ScreenKit: what every screen does with the editor-drawn asset it is built over: finding its
// parts, showing the frames of the language, placing art drawn for the largest screen, and
// dimming what lies beneath.
class ScreenKit {
public:
    // The part at `path` below `asset`: child names joined by "/" ("_mcBack/_txtTitle"). A part
    // that is missing or of another kind is logged as "<screen>: <asset> has no <path>" and
    // replaced by an empty one of kind T, named like it and added where it belongs (or to the
    // asset when that container is missing too), so the screen works, the tree shows the gap and
    // a second lookup finds the stub instead of logging again.
    template <class T>
    static std::shared_ptr<T> part(platform::Sprite& asset, std::string_view path, std::string_view screen) {
        if (auto found = std::dynamic_pointer_cast<T>(find(asset, path))) {
            return found;
        }
        auto stub = std::make_shared<T>();
        addStub(asset, path, screen, stub);
        return stub;
    }
    // The part at `path`, or null with no log line: for parts an asset may leave out.
    static std::shared_ptr<platform::DisplayObject> find(const platform::Sprite& asset, std::string_view path);

    // Shows the clip's frame labelled with the current language, or its first frame when it has
    // none for it.
    static void showLanguageFrame(platform::MovieClip& clip);

    // Where art drawn for the largest screen (Global's maxWidth by maxHeight) goes so that its
    // middle is the middle of the logical screen: negative on a smaller screen.
    static float artOffsetX();
    static float artOffsetY();
    // Moves the object to (artOffsetX, artOffsetY).
    static void placeArt(platform::DisplayObject& object);

    // Fills the sprite's own drawing with a rectangle over the whole logical screen (grown by the
    // margins) in `color` at `alpha`. Drawn below the sprite's children, it dims what lies beneath
    // and, being the sprite's own, takes every press that misses the children, so nothing beneath
    // is touched.
    static void drawBackdrop(platform::Sprite& sprite, std::uint32_t color, float alpha, float marginWidth = 0,
                             float marginHeight = 0);

private:
    static void addStub(platform::Sprite& asset, std::string_view path, std::string_view screen,
                        const std::shared_ptr<platform::DisplayObject>& stub);
};

} // namespace tabby
