#pragma once

#include <string>

namespace tabby {

// One ingredient of a compose recipe: an item and how many of it one compose takes.
class BaseComponent {
public:
    std::string type;
    std::string id;
    int count = 0;
};

} // namespace tabby
