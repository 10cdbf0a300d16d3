#pragma once

#include "games/tabby/util/TulaHttpLoader.h"

#include <memory>
#include <string>

namespace tabby {

// AdInfoList: one house advertisement: its picture's address, the address its press opens, and
// the loader that fetches the picture ahead of its showing.
class AdInfoList {
public:
    std::string imgId;
    std::string LinkUrl;
    std::unique_ptr<TulaHttpLoader> adLoder;

    // The picture has arrived and can be shown.
    bool ready() const { return adLoder && adLoder->Content() != nullptr; }
};

} // namespace tabby
