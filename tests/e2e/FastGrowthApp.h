#pragma once

#include <filesystem>

namespace e2e {

// An application folder under root beside the built one, whose goods table lets a new player's
// cat grow from block to adult in a handful of acts (see the boosts in the source). The game and
// the server given it read the same tables. Returns the folder.
std::filesystem::path makeFastGrowthAppFolder(const std::filesystem::path& root);

} // namespace e2e
