#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// One cat kind the player has found: how often, since when, and whether it is new since login.
class CatsAlbum {
public:
    std::string catId;
    int catCount = 0;
    std::string findDate; // shown as it is; found on the device: "yyyy/MM/dd"
    bool isNew = false;

    static inline std::vector<std::shared_ptr<CatsAlbum>> vAllAlbum;

    // Replaces the records with the `album` elements of the CatsAlbum section; a bad value
    // stops the section there (logged).
    static void loadData(const pugi::xml_node& section);
    // A cat became an adult of this kind: one more of a known kind, or a new record found
    // today (the device's date).
    static std::shared_ptr<CatsAlbum> addCatAlbum(const std::string& catId);
    static std::shared_ptr<CatsAlbum> addCatAlbum(const std::string& catId, const std::string& today);
    static std::shared_ptr<CatsAlbum> getCatsAlbum(const std::string& catId);
    // Stars of the kinds found; a kind missing from the catalogue adds 0.
    static int getOwnStar();
    static int getNewCat();
    static void release();
};

} // namespace tabby
