/*
 * Reads the cat kinds and decides which of them a grown cat becomes. A table goes through parse()
 * to assign(), which keeps the kinds in table order for matching, a second list in album order and
 * the sum of their stars. firstMatch() walks the table order and returns the first kind whose
 * colour and amounts fit, so moving a row can change the outcome for a cat that fits several
 * kinds. The lookups and matches without a list argument use the process-wide list, and the others
 * work on the list they are given.
 */
#include "games/tabby/dao/BaseCat.h"

#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tabby {

bool BaseCat::accepts(const std::string& firstColor, const AttributeColors& catColors,
                      const VideoMap& catVideos) const {
    return mainColor == firstColor && meetsRequirements(catColors, catVideos);
}

// Both sides are cut to whole numbers towards zero before they are compared. With a requirement of
// 30, a cat at 29.6 counts as 29 and fails, but with slack 0.5 it reaches 30.1, counts as 30 and
// passes.
bool BaseCat::meetsRequirements(const AttributeColors& catColors, const VideoMap& catVideos, double slack) const {
    if (colors) {
        for (int i = 0; i < AttributeColors::COUNT; ++i) {
            // The sign picks the test: 30 asks for at least 30, -20 for -20 or lower. A
            // requirement between -1 and 1 becomes 0 and asks for nothing.
            auto r = static_cast<long long>(std::trunc(colors->at(i)));
            if ((r > 0 && static_cast<long long>(std::trunc(catColors.at(i) + slack)) < r) ||
                (r < 0 && static_cast<long long>(std::trunc(catColors.at(i) - slack)) > r)) {
                return false;
            }
        }
    }
    if (arrayVideos) {
        for (const auto& [key, need] : arrayVideos->entries()) {
            // A required video that the cat has no entry for fails the kind, even where the amount
            // needed is 0.
            if (!catVideos.has(key) || catVideos.get(key) < need) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::shared_ptr<BaseCat>> BaseCat::parse(const pugi::xml_node& root) {
    std::vector<std::shared_ptr<BaseCat>> out;
    try {
        for (const pugi::xml_node& node : root.children("item")) {
            auto kind = std::make_shared<BaseCat>();
            kind->type = XmlFields::attr(node, "type");
            kind->id = XmlFields::attr(node, "id");
            kind->name = XmlFields::attr(node, "name");
            kind->difficulty = XmlFields::attrInt(node, "difficulty");
            kind->sortId = XmlFields::attrInt(node, "sortId");
            kind->sellCoin = XmlFields::attrInt(node, "sellCoin");
            kind->mainColor = XmlFields::attr(node, "main_color");
            kind->descript = XmlFields::attr(node, "descript");
            kind->descript2 = XmlFields::attr(node, "descript2");
            if (pugi::xml_node color = node.child("color")) {
                kind->colors.emplace();
                for (int i = 0; i < AttributeColors::COUNT; ++i) {
                    kind->colors->at(i) = XmlFields::attrReal(color, AttributeColors::names()[i].c_str());
                }
            }
            for (const pugi::xml_node& video : node.children("video")) {
                // Created at the first video element, so a row without any keeps no record and
                // meetsRequirements() skips the video test.
                if (!kind->arrayVideos) {
                    kind->arrayVideos.emplace();
                }
                kind->arrayVideos->set(XmlFields::attr(video, "id"),
                                       XmlFields::toInt(video.text().as_string(""), "video"));
            }
            std::string habits = XmlFields::attr(node, "habits");
            if (!habits.empty()) {
                kind->arryHabits.emplace();
                std::stringstream in(habits);
                std::string part;
                // Parts are kept as written, without trimming. "a,,b" gives three parts with an
                // empty one in the middle, while a comma at the very end adds nothing.
                while (std::getline(in, part, ',')) {
                    kind->arryHabits->push_back(part);
                }
            }
            // Reached once the whole row has been read, so a bad value drops its own row and the
            // rest, but leaves no half-filled kind in the list.
            out.push_back(kind);
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseCat.loadData...") + e.what());
    }
    return out;
}

void BaseCat::assign(std::vector<std::shared_ptr<BaseCat>> kinds) {
    vAllCats = std::move(kinds);
    // Starts again from 0 because each language load comes through here and would otherwise add to
    // the old sum. Kinds of 1, 3 and 2 stars give 6.
    totalStar = 0;
    for (const auto& kind : vAllCats) {
        totalStar += kind->difficulty;
    }
    // Copies the pointers, so both lists share the same kinds and sorting this one leaves the
    // matching order untouched.
    arryAlbumCats = vAllCats;
    // Stable, so kinds with an equal sortId stay in table order.
    std::stable_sort(arryAlbumCats.begin(), arryAlbumCats.end(),
                     [](const auto& a, const auto& b) { return a->sortId < b->sortId; });
}

void BaseCat::loadData(const pugi::xml_node& root) {
    assign(parse(root));
}

std::shared_ptr<BaseCat> BaseCat::getBaseCat(const std::string& type, const std::string& id) {
    return find(vAllCats, type, id);
}

std::shared_ptr<BaseCat> BaseCat::find(const std::vector<std::shared_ptr<BaseCat>>& kinds, const std::string& type,
                                       const std::string& id) {
    // Answered before the search, so the kitten has no kind even if the table holds a row with
    // that id.
    if (type == "C" && (id == "1000" || id == "0001")) {
        return nullptr;
    }
    for (const auto& kind : kinds) {
        if (kind->type == type && kind->id == id) {
            return kind;
        }
    }
    return nullptr;
}

std::shared_ptr<BaseCat> BaseCat::getBaseCatByCode(const std::string& code) {
    if (code.empty()) {
        return nullptr;
    }
    // The type is a single letter: "C0012" splits into "C" and "0012". A code of one letter gives
    // an empty id, which is looked up like any other.
    return getBaseCat(code.substr(0, 1), code.substr(1));
}

std::shared_ptr<BaseCat> BaseCat::firstMatch(const std::string& firstColor, const AttributeColors& catColors,
                                             const VideoMap& catVideos) {
    return firstMatch(vAllCats, firstColor, catColors, catVideos);
}

std::shared_ptr<BaseCat> BaseCat::firstMatch(const std::vector<std::shared_ptr<BaseCat>>& kinds,
                                             const std::string& firstColor, const AttributeColors& catColors,
                                             const VideoMap& catVideos) {
    for (const auto& kind : kinds) {
        if (kind->accepts(firstColor, catColors, catVideos)) {
            return kind;
        }
    }
    return nullptr;
}

} // namespace tabby
