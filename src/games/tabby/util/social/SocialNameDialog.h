#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tabby {

// SocialNameDialog: the desktop social service's sign-in dialog, asking for the name friends will
// see. It is the message box with a name field laid over its panel.
class SocialNameDialog {
public:
    static constexpr const char* FIELD_NAME = "_txtSocialName";
    static constexpr const char* FRAME_NAME = "_mcSocialNameFrame";
    static constexpr int MAX_CHARS = 24;

    // Shows the dialog; done gets the name typed (blanks trimmed, possibly empty) on OK, or none
    // on Cancel. Without a message box nobody can answer, so done gets none at once.
    static void ask(std::function<void(std::optional<std::string>)> done);
};

} // namespace tabby
