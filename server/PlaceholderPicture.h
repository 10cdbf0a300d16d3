#pragma once

#include <string>

namespace server {

// PlaceholderPicture: the picture shown for a player without one (images/unknown.png).
class PlaceholderPicture {
public:
    static std::string png();
};

} // namespace server
