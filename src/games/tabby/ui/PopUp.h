#pragma once

#include <memory>

namespace platform {
class DisplayObject;
} // namespace platform

namespace tabby {

// PopUp: how a screen opens and closes over the others: through Global's pop-up stack with the
// backdrop under it (the backdrop takes every press that misses the pop-up), a click sound, and
// the bars put back on top so no pop-up hides them. Both may be called from a handler of the
// pop-up itself: a closed pop-up is kept alive until the next tick, so the handler that closed it
// still runs on a live object.
class PopUp {
public:
    static constexpr const char* CLICK_SOUND = "Click.mp3";

    // Pushes `ui` on the stack (raising it when it is there already), then the bars. Null is
    // ignored.
    static void open(const std::shared_ptr<platform::DisplayObject>& ui, bool clickSound = true);
    // Takes `ui` off the stack; the pop-up below comes back on top, or the backdrop goes when
    // none is left. Null is ignored.
    static void close(const std::shared_ptr<platform::DisplayObject>& ui, bool clickSound = true);
    // Puts the bars that are shown back on top of the main container, in the order Global lists
    // them.
    static void raiseBars();
};

} // namespace tabby
