#pragma once

#include <string>

namespace platform {

// Opens an http or https address in the system browser (xdg-open, started without a shell).
// Returns whether the opener was started; any other scheme, an address with spaces or control
// characters, or one that would read as an option is refused. Does not wait for the browser.
bool openUrl(const std::string& url);

} // namespace platform
