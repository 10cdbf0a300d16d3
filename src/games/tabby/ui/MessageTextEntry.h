#pragma once

#include <memory>
#include <string>

namespace platform {
class Shape;
class TextField;
} // namespace platform

namespace tabby {

class GuiMessage;

// MessageTextEntry: a one-line field drawn into the message box below its text, for the dialogs
// that ask the player to type something (a name, a friend's code, a recovery code).
class MessageTextEntry {
public:
    struct Look {
        const char* fieldName; // names of the field and its frame, so a test or a later dialog finds them
        const char* frameName;
        int maxChars;
        float margin; // from the box's left and right edges
    };

    // Takes away an entry of this look that a dialog replaced by another message left behind, and
    // makes a new one for `box`; show() puts it in once the box has been opened.
    static MessageTextEntry make(GuiMessage& box, const Look& look);
    // Puts the entry into the box, above its text, with the keyboard focus on the field.
    void show(GuiMessage& box) const;
    // Takes the entry of this look out of the box, if it is there.
    static void remove(GuiMessage& box, const Look& look);

    std::shared_ptr<platform::TextField> field;
    std::shared_ptr<platform::Shape> frame;
};

} // namespace tabby
