/*
 * Finds symbols that contain themselves by a depth-first walk over a graph of uses.
 * addPackageFile() reads names and uses from each package's XML into a list kept in load order;
 * cycleFrom() then follows the uses through resolve(), which needs that order to prefer the latest
 * package.
 */
#include "SymbolCycles.h"

#include <functional>
#include <pugixml.hpp>
#include <set>
#include <utility>

namespace tools {

bool SymbolCycles::addPackageFile(const std::string& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        return false;
    }
    const pugi::xml_node root = doc.child("package");
    Package package;
    package.name = root.attribute("name").as_string();
    for (const pugi::xml_node& symbol : root.children("symbol")) {
        // operator[] makes an entry even for a symbol without uses; count() and at() below rely on
        // each symbol having one.
        auto& uses = package.uses[symbol.attribute("name").as_string()];
        for (const pugi::xpath_node& use : symbol.select_nodes(".//use")) {
            uses.emplace_back(use.node().attribute("symbol").as_string());
        }
    }
    packages_.push_back(std::move(package));
    return true;
}

int SymbolCycles::latestWith(const std::string& symbol) const {
    for (int i = static_cast<int>(packages_.size()) - 1; i >= 0; --i) {
        if (packages_[static_cast<std::size_t>(i)].uses.count(symbol)) {
            return i;
        }
    }
    return -1;
}

int SymbolCycles::resolve(int from, const std::string& symbol) const {
    if (from >= 0 && packages_[static_cast<std::size_t>(from)].uses.count(symbol)) {
        return from;
    }
    return latestWith(symbol);
}

std::vector<std::string> SymbolCycles::cycleFrom(const std::string& symbol) const {
    using Node = std::pair<int, std::string>;
    std::vector<Node> path;
    std::set<Node> done;
    std::vector<std::string> cycle;
    std::function<bool(const Node&)> visit = [&](const Node& node) {
        // path holds the nodes being visited now. If C uses A, A uses B and B uses A, the walk
        // stands at C, A, B when A returns, and the result is A, B, A without C.
        for (std::size_t k = 0; k < path.size(); ++k) {
            if (path[k] == node) {
                for (std::size_t j = k; j < path.size(); ++j) {
                    cycle.push_back(path[j].second);
                }
                cycle.push_back(node.second);
                return true;
            }
        }
        // Finished nodes led to no cycle; skipping them keeps shared symbols from being walked
        // again for each use.
        if (done.count(node)) {
            return false;
        }
        path.push_back(node);
        const auto& uses = packages_[static_cast<std::size_t>(node.first)].uses.at(node.second);
        for (const std::string& used : uses) {
            const int at = resolve(node.first, used);
            if (at >= 0 && visit({at, used})) {
                return true;
            }
        }
        path.pop_back();
        done.insert(node);
        return false;
    };
    const int at = latestWith(symbol);
    if (at >= 0) {
        visit({at, symbol});
    }
    return cycle;
}

} // namespace tools
