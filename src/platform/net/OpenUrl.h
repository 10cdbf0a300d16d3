#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens an http or https address in the system browser (xdg-open, started without a shell).
// Returns whether the opener was started; any other scheme, an address with spaces or control
// characters, or one that would read as an option is refused. Does not wait for the browser.
bool openUrl(const std::string& url);

// Opens "mailto:" and a plain address (name@host, letters, digits and . _ % + -) in the mail
// program, through the same opener. Anything more (a subject, "?attach=", several addresses) is
// refused: a mail program takes such parts as commands.
bool openMailTo(const std::string& url);

// What openUrl does with an address that passed its checks. Replaceable so that headless runs
// and tests can see which address was opened without a browser starting.
using UrlOpener = std::function<bool(const std::string& url)>;
// Installs an opener (null: xdg-open again); returns the previous one.
UrlOpener setUrlOpener(UrlOpener opener);

} // namespace platform
