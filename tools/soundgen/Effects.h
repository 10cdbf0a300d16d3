#pragma once

#include "Wave.h"

#include <string>
#include <vector>

// The short sound effects, each made by its own small recipe.
namespace soundgen::effects {

// The file names of every effect, in the order they are made.
const std::vector<std::string>& names();
// Makes the effect of that file name; throws std::invalid_argument for an unknown name.
Wave make(const std::string& name, int rate);

} // namespace soundgen::effects
