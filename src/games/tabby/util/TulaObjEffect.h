#pragma once

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
}

namespace tabby {

// TulaObjEffect: an endless idle motion on a picture ("shake" bobs it up and down, "scale"
// breathes, "alpha" pulses) or a one-off brightening ("Light"). The effect lives as long as
// the object: it hangs on the object's enter-frame and holds it only weakly.
class TulaObjEffect {
public:
    TulaObjEffect(const std::shared_ptr<platform::DisplayObject>& object, const std::string& kind);

    const std::string& kind() const { return kind_; }
    // One step of the motion (the enter-frame handler; public so tests can step it).
    void tick();

private:
    std::weak_ptr<platform::DisplayObject> object_;
    std::string kind_;
    float moveUnit_ = 0;
    float tempCount_ = 0;
};

} // namespace tabby
