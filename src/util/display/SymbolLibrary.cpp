/*
 * Keeps loaded packages in load order and finds symbols across them by name. add gives each
 * package a resolver that calls back into create, so a symbol can use others from any package held
 * at the time the child is made, even one added later. Lookups by symbol run from the newest
 * package back.
 */
#include "util/display/SymbolLibrary.h"

#include "platform/display/MovieClip.h"
#include "util/display/AssetPackage.h"
#include "util/files/DebugLog.h"

namespace util {

SymbolLibrary& SymbolLibrary::main() {
    static SymbolLibrary library;
    return library;
}

// The resolver stores this library's address, so the library must stay in place for as long as its
// packages make children.
void SymbolLibrary::add(const std::shared_ptr<AssetPackage>& package) {
    if (!package) {
        return;
    }
    // Reloading a package replaces the old one and moves it to the end, where create looks first.
    // Clips already made from the old one may outlive it.
    remove(package->name());
    package->setResolver(
        [this](const std::string& symbol) -> std::shared_ptr<platform::DisplayObject> { return create(symbol); });
    packages_.push_back(package);
}

std::shared_ptr<AssetPackage> SymbolLibrary::loadFile(const std::string& path) {
    std::string error;
    auto package = AssetPackage::load(path, &error);
    if (!package) {
        util::DebugLog::write("asset package: " + error);
        return nullptr;
    }
    add(package);
    return package;
}

void SymbolLibrary::remove(const std::string& packageName) {
    std::erase_if(packages_, [&](const std::shared_ptr<AssetPackage>& p) { return p->name() == packageName; });
}

std::shared_ptr<AssetPackage> SymbolLibrary::package(const std::string& packageName) const {
    for (const auto& p : packages_) {
        if (p->name() == packageName) {
            return p;
        }
    }
    return nullptr;
}

bool SymbolLibrary::has(const std::string& symbol) const {
    for (const auto& p : packages_) {
        if (p->has(symbol)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<platform::MovieClip> SymbolLibrary::create(const std::string& symbol) const {
    // Backwards, so the package added last wins for a shared name.
    for (auto it = packages_.rbegin(); it != packages_.rend(); ++it) {
        if ((*it)->has(symbol)) {
            return (*it)->create(symbol);
        }
    }
    // Reached only on a miss; the names are listed in load order.
    std::string searched;
    for (const auto& p : packages_) {
        searched += (searched.empty() ? "" : ", ") + p->name();
    }
    util::DebugLog::write("asset package: symbol \"" + symbol +
                          "\" is in no loaded package (searched: " + (searched.empty() ? "none" : searched) + ")");
    return nullptr;
}

std::shared_ptr<platform::MovieClip> SymbolLibrary::createOrEmpty(const std::string& symbol) const {
    // A miss is still logged by create before the empty clip stands in.
    auto clip = create(symbol);
    if (!clip) {
        clip = std::make_shared<platform::MovieClip>();
        clip->setName(symbol);
    }
    return clip;
}

} // namespace util
