#pragma once

#include <array>
#include <string>

namespace tabby {

// The eight colour attributes that goods add to a cat and that cat kinds ask for. Values are
// real, unclamped and may go negative (some goods take colour away).
class AttributeColors {
public:
    double red = 0, pink = 0, orange = 0, yellow = 0, green = 0, black = 0, blue = 0, purple = 0;

    static constexpr int COUNT = 8;
    // The ring order: red, pink, orange, yellow, green, black, blue, purple.
    static const std::array<std::string, COUNT>& names();
    // Position of a colour name in the ring, or -1 for "none" and unknown names.
    static int indexOf(const std::string& name);

    double& at(int index);
    double at(int index) const;
    // 0 for "none" and unknown names.
    double get(const std::string& name) const;
    void add(const AttributeColors& other);
    bool operator==(const AttributeColors&) const = default;
};

} // namespace tabby
