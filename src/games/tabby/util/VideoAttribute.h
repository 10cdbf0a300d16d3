#pragma once

#include <string>
#include <vector>

namespace tabby {

// VideoAttribute: one of the seven attributes a video can raise in a cat: the word the data
// tables and saves use for it, its label in the text table and its icon in Icons.pkg.
struct VideoAttribute {
    const std::string* word;
    const std::string* label;
    const char* icon;

    // The seven, in the order the screens list them: humanities, culture, animal, plant,
    // element, nature, faith.
    static const std::vector<VideoAttribute>& all();
    // The attribute named by `word`, or none.
    static const VideoAttribute* find(const std::string& word);
};

} // namespace tabby
