/*
 * Turns a command line into an AppOptions value, and builds the help and version texts. Parsing
 * walks the arguments once, with small helpers that fetch a value or set a switch and record a
 * problem in the error field instead of throwing. The first problem ends the walk, so callers must
 * check error before relying on the other fields, which may be partly filled by then.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace platform {

namespace {

constexpr int MAX_WINDOW_SIDE = 16384;

// Splits at the first x, so "1136x640" gives 1136 and 640, while "1136x640x2" fails on the
// leftover "x2". The outputs are written only when both numbers are good, which keeps the defaults
// intact on failure.
bool parseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return false;
    }
    auto number = [](std::string_view s, int& out) {
        if (s.empty()) {
            return false;
        }
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops at the first non-digit, so the end check rejects trailing text such as
        // "640px". A number too large for int is reported through ec.
        return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= MAX_WINDOW_SIDE;
    };
    int w = 0;
    int h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

AppOptions AppOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args);
}

AppOptions AppOptions::parse(const std::vector<std::string>& args) {
    AppOptions o;
    auto fail = [&o](std::string message) {
        // Keeps the first message; later ones are dropped.
        if (o.error.empty()) {
            o.error = std::move(message);
        }
    };
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names starting with "--" are split, at the first '=', so a URL value may contain
        // more of them. The value is copied before name is cut. "--lang=" yields an empty value,
        // which counts as given.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 >= args.size()) {
                fail(name + " needs a value");
                return std::nullopt;
            }
            // Advances the loop's own index so the value isn't read again as an option. The next
            // argument is taken whatever it looks like: in "--server --headless", "--headless"
            // becomes the server.
            return args[++i];
        };
        auto flag = [&](bool& field) {
            // A switch is turned on by its presence alone, so "--headless=1" is an error.
            if (inlineValue) {
                fail(name + " takes no value");
            }
            field = true;
        };
        if (name == "--server") {
            if (auto v = value()) {
                o.server = *v;
            }
        } else if (name == "--app-dir") {
            if (auto v = value()) {
                o.appDir = *v;
            }
        } else if (name == "--storage-dir") {
            if (auto v = value()) {
                o.storageDir = *v;
            }
        } else if (name == "--lang") {
            if (auto v = value()) {
                o.lang = *v;
            }
        } else if (name == "--rate-url") {
            if (auto v = value()) {
                o.rateUrl = *v;
            }
        } else if (name == "--web-url") {
            if (auto v = value()) {
                o.webUrl = *v;
            }
        } else if (name == "--fans-url") {
            if (auto v = value()) {
                o.fansUrl = *v;
            }
        } else if (name == "--twitter-url") {
            if (auto v = value()) {
                o.twitterUrl = *v;
            }
        } else if (name == "--mail-url") {
            if (auto v = value()) {
                o.mailUrl = *v;
            }
        } else if (name == "--window") {
            // When the value is missing, v is empty and value() has already recorded the error, so
            // parseSize is skipped.
            if (auto v = value(); v && !parseSize(*v, o.windowWidth, o.windowHeight)) {
                fail("--window wants WIDTHxHEIGHT, for example 1136x640, not \"" + *v + "\"");
            }
        } else if (name == "--fullscreen") {
            flag(o.fullscreen);
        } else if (name == "--headless") {
            flag(o.headless);
        } else if (name == "--control") {
            flag(o.control);
        } else if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else {
            fail("unknown option \"" + name + "\"");
        }
    }
    // Checked after the loop so that the two switches may come in either order.
    if (o.error.empty() && o.control && !o.headless) {
        fail("--control needs --headless");
    }
    return o;
}

// The rate URL's default comes from its constant, but the window's 1136x640 is written out in the
// text and must be changed along with DEFAULT_WINDOW_WIDTH and DEFAULT_WINDOW_HEIGHT.
std::string AppOptions::usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "  --server URL        the data base URL of the game server (default: the embedded server)\n"
           "  --app-dir DIR       the application folder (tables, pictures, sounds)\n"
           "  --storage-dir DIR   the private writable folder (default: $XDG_DATA_HOME/pawbury)\n"
           "  --lang CODE         the system language to report, for example en, ja, zh-CN, zh-TW\n"
           "  --rate-url URL      the page \"rate now\" of the rating prompt opens (default: " +
           std::string(DEFAULT_RATE_URL) +
           ")\n"
           "  --web-url URL       the maker's web site, opened from the settings screen\n"
           "  --fans-url URL      the maker's fan page, opened from the settings screen\n"
           "  --twitter-url URL   the maker's news page, opened from the settings screen\n"
           "  --mail-url URL      the maker's mailto: address, opened from the settings screen\n"
           "  --window WxH        the window size, standing for the device's full screen (default 1136x640)\n"
           "  --fullscreen        fill the screen instead\n"
           "  --headless          no window: offscreen video, software renderer, no sound\n"
           "  --control           with --headless: take JSON commands on stdin, answer on stdout\n"
           "  --version           the program's name and version\n"
           "  --help              this text\n";
}

std::string AppOptions::versionText(const std::string& program) {
    return program + " " + PAWBURY_VERSION + "\n";
}

} // namespace platform
