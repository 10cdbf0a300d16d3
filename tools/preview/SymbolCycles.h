#pragma once

#include <map>
#include <string>
#include <vector>

namespace tools {

// SymbolCycles: the uses between the symbols of the loaded packages, read from their files, to
// find a symbol that would contain itself, directly (a use of its own name, external or not:
// a package's own symbol is found first) or through others. Drawing one would recurse without
// end. Uses resolve as the library does: to the package's own symbol, else to the last loaded
// package that has it.
class SymbolCycles {
public:
    // Reads one package file; call in the order the library loaded them. False when unreadable.
    bool addPackageFile(const std::string& path);
    // The chain of symbols from `symbol` round to the first one met again ("A", "B", "A"), or
    // empty when drawing it cannot recurse.
    std::vector<std::string> cycleFrom(const std::string& symbol) const;

private:
    struct Package {
        std::string name;
        std::map<std::string, std::vector<std::string>> uses;
    };
    // Index into packages_ of the package whose `symbol` a use in package `from` reaches, or -1.
    int resolve(int from, const std::string& symbol) const;
    int latestWith(const std::string& symbol) const;

    std::vector<Package> packages_;
};

} // namespace tools
