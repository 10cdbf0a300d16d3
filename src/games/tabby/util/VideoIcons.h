#pragma once

namespace platform {
class Sprite;
}

namespace tabby {

class BaseItemGoods;

// VideoIcons: the icons that tell what a video gives a cat: one colour icon per colour it
// raises, laid left to right, and one statue per attribute, laid right to left from the
// holder's origin. Each icon is named after its symbol.
class VideoIcons {
public:
    // Empties both holders and fills them for `video`.
    static void show(const BaseItemGoods& video, platform::Sprite& colors, platform::Sprite& attributes);
    // Space between two icons.
    static constexpr float ICON_GAP = 15;
};

} // namespace tabby
