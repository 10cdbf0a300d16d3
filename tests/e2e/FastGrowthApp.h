#pragma once

#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <string>

namespace e2e {

// An application folder under root beside the built one, whose goods table lets a new player's
// cat grow from block to adult in a handful of acts (see the boosts in the source). The game and
// the server given it read the same tables. Returns the folder.
std::filesystem::path makeFastGrowthAppFolder(const std::filesystem::path& root);

// An application folder under root beside the built one, with the test's own edits of the goods
// table (called once per language's document) and of the parameters table; the edited plain tables
// are left in root as NAME.xml. Returns the folder.
using TableEdit = std::function<void(pugi::xml_document&)>;
std::filesystem::path makeAppFolder(const std::filesystem::path& root, const TableEdit& goods,
                                    const TableEdit& parameters = {});
// The goods table's item of that type and id (empty when there is none).
pugi::xml_node goodsItem(pugi::xml_document& goods, const std::string& type, const std::string& id);

} // namespace e2e
