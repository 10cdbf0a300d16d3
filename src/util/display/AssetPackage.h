#pragma once

#include "platform/display/Timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Graphics;
class MovieClip;
} // namespace platform

namespace util {

struct SymbolDef;

// AssetPackage: one loaded package file, a set of named symbols (editor-drawn clips) with the
// pictures beside it. Symbols are instantiated by name as MovieClips; a symbol may use others
// of the same package, or of any package in the library it was loaded into.
class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    // Resolves `use` references to symbols of other packages; null means this package only.
    using Resolver = std::function<std::shared_ptr<platform::DisplayObject>(const std::string& symbol)>;

    ~AssetPackage();

    // Reads and checks a package file. On failure returns null and sets `error` to
    // "file:line: reason".
    static std::shared_ptr<AssetPackage> load(const std::string& path, std::string* error);
    // The same from text in memory; `path` names it in messages and anchors picture files.
    static std::shared_ptr<AssetPackage> parse(const std::string& text, const std::string& path, std::string* error);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool has(const std::string& symbol) const { return symbols_.count(symbol) != 0; }
    // Symbol names in file order.
    const std::vector<std::string>& symbolNames() const { return order_; }

    // A new instance of the symbol, or null when the package has no such symbol.
    std::shared_ptr<platform::MovieClip> create(const std::string& symbol) const;

    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

private:
    AssetPackage() = default;
    std::shared_ptr<platform::DisplayObject> createChild(const std::string& symbol) const;

    std::string name_;
    std::string path_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<const SymbolDef>> symbols_;
    std::vector<std::string> order_;
    Resolver resolver_;
    friend class PackageParser;
};

} // namespace util
