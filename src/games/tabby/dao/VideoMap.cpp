/*
 * Looks attributes up by walking the list, which keeps arrival order; get and set share find, and
 * set appends only when find has no entry.
 */
#include "games/tabby/dao/VideoMap.h"

namespace tabby {

const std::vector<std::string>& VideoMap::attributeWords() {
    static const std::vector<std::string> words{"人文", "文明", "動物", "植物", "元素", "自然", "信仰"};
    return words;
}

const VideoMap::Entry* VideoMap::find(const std::string& key) const {
    for (const auto& e : entries_) {
        if (e.first == key) {
            return &e;
        }
    }
    return nullptr;
}

int VideoMap::get(const std::string& key) const {
    const Entry* e = find(key);
    return e ? e->second : 0;
}

void VideoMap::set(const std::string& key, int value) {
    if (const Entry* e = find(key)) {
        // The entry sits in this object's own list, which is not const here, so writing through
        // the cast pointer is allowed.
        const_cast<Entry*>(e)->second = value;
        return;
    }
    entries_.emplace_back(key, value);
}

} // namespace tabby
