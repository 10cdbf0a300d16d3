#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace util {

class AssetPackage;

// SymbolLibrary: the symbols of every loaded package, found by name. A package loaded later
// wins for a name two packages share. The game uses main(); tests make their own.
class SymbolLibrary {
public:
    static SymbolLibrary& main();

    // Adds a loaded package and lets its symbols use those of the others.
    void add(const std::shared_ptr<AssetPackage>& package);
    // Loads a package file and adds it; logs "file:line: reason" and returns null on failure.
    std::shared_ptr<AssetPackage> loadFile(const std::string& path);
    void remove(const std::string& packageName);
    std::shared_ptr<AssetPackage> package(const std::string& packageName) const;
    void clear() { packages_.clear(); }

    bool has(const std::string& symbol) const;
    // A new instance, or null after logging the missing name (with the packages searched).
    std::shared_ptr<platform::MovieClip> create(const std::string& symbol) const;
    // Like create, but a missing symbol gives an empty clip of that name, so a screen built
    // over a missing piece still runs.
    std::shared_ptr<platform::MovieClip> createOrEmpty(const std::string& symbol) const;

    const std::vector<std::shared_ptr<AssetPackage>>& packages() const { return packages_; }

private:
    std::vector<std::shared_ptr<AssetPackage>> packages_;
};

} // namespace util
