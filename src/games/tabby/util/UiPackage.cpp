/*
 * Looks a symbol up in the main library and loads the named package only when it is absent, so
 * repeated calls are cheap once the symbol is there.
 */
#include "games/tabby/util/UiPackage.h"

#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

namespace tabby {

bool UiPackage::ensure(const std::string& symbol, const std::string& file) {
    if (util::SymbolLibrary::main().has(symbol)) {
        return true;
    }
    const std::string path = util::TulaParameter::resolve(util::TulaParameter::FILE_TYPE_APP, imgPath, file);
    // An empty path means the file could not be resolved, and loading is then not tried.
    if (path.empty() || !util::SymbolLibrary::main().loadFile(path)) {
        util::DebugLog::write("the package " + file + " cannot be loaded, so " + symbol + " is missing");
        return false;
    }
    return true;
}

} // namespace tabby
