#pragma once

#include <string>

namespace tabby {

// UiPackage: makes sure a package of the program's own pictures is in the main library, so a
// screen made before start-up has loaded it (or in a test or tool) still finds its symbols.
class UiPackage {
public:
    // The folder of the program's own packages in the application folder.
    static inline std::string imgPath = "tabby/images/ui";

    // Loads `file` from imgPath when no loaded package has `symbol`; false (logged) when it
    // cannot be loaded.
    static bool ensure(const std::string& symbol, const std::string& file);
};

} // namespace tabby
