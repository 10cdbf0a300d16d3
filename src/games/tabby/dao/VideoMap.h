#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tabby {

// Video attribute amounts by attribute word ("人文", "動物", ...), kept in the order the keys
// first arrived, so the album lists a kind's attributes as its table row does.
class VideoMap {
public:
    using Entry = std::pair<std::string, int>;

    // The seven attribute words the screens know.
    static const std::vector<std::string>& attributeWords();

    bool has(const std::string& key) const { return find(key) != nullptr; }
    // 0 when absent.
    int get(const std::string& key) const;
    // Sets or overwrites a key, keeping its first place.
    void set(const std::string& key, int value);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    bool operator==(const VideoMap&) const = default;

private:
    const Entry* find(const std::string& key) const;
    std::vector<Entry> entries_;
};

} // namespace tabby
