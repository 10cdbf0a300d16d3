/*
 * Lets callers loop over eight named colour fields as if they were an array, using ring positions
 * 0 to 7. The name list and the switch in at() must keep the same order, since get() finds a
 * position with one and reads the field with the other.
 */
#include "games/tabby/dao/AttributeColors.h"

namespace tabby {

const std::array<std::string, AttributeColors::COUNT>& AttributeColors::names() {
    static const std::array<std::string, COUNT> n{"red",   "pink",  "orange", "yellow",
                                                  "green", "black", "blue",   "purple"};
    return n;
}

int AttributeColors::indexOf(const std::string& name) {
    const auto& n = names();
    for (int i = 0; i < COUNT; ++i) {
        if (n[i] == name) {
            return i;
        }
    }
    return -1;
}

// Any index outside 0 to 6 reaches purple, -1 included, so a result of indexOf() has to be checked
// first, as get() does.
double& AttributeColors::at(int index) {
    switch (index) {
    case 0:
        return red;
    case 1:
        return pink;
    case 2:
        return orange;
    case 3:
        return yellow;
    case 4:
        return green;
    case 5:
        return black;
    case 6:
        return blue;
    default:
        return purple;
    }
}

double AttributeColors::at(int index) const {
    return const_cast<AttributeColors*>(this)->at(index);
}

double AttributeColors::get(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? 0 : at(i);
}

void AttributeColors::add(const AttributeColors& o) {
    for (int i = 0; i < COUNT; ++i) {
        at(i) += o.at(i);
    }
}

} // namespace tabby
