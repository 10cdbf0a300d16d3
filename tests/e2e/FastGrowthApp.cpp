#include "FastGrowthApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// What an item of the goods table becomes in the test's own tables: its attributes and red.
struct Boost {
    const char* type;
    const char* id;
    std::vector<std::pair<const char*, const char*>> attributes;
    int red;
};

// The first days compressed: the starting block (red 42) hatches on its first video (red 8), the milk
// (red 50) and the yarn ball (red 30) bring the kitten to 130, a stroke (red 25) grows its tail at
// 155 and the second milk makes a red adult at 205; a stroke alone hatches a fresh block (67). Toys and strokes leave
// the will to play alone, so a cat with its will full never refuses one, and the milk fills the cat up.
const std::vector<Boost> BOOSTS = {
    {"V", "0001", {}, 8},
    {"F", "0001", {{"fullship", "90"}}, 50},
    {"T", "0001", {{"interactWill", "0"}}, 30},
    {"A", "0001", {{"interactWill", "0"}}, 25},
};

} // namespace

fs::path makeFastGrowthAppFolder(const fs::path& root) {
    const fs::path app_ = root / "app";
    const fs::path built = PAWBURY_APP_DIR;
    fs::create_directories(app_ / "tabby");
    fs::copy_file(built / "application.xml", app_ / "application.xml");
    for (const char* folder : {"images", "music", "sound"}) {
        fs::create_directory_symlink(built / "tabby" / folder, app_ / "tabby" / folder);
    }
    fs::copy(built / "tabby" / "datas", app_ / "tabby" / "datas");
    for (const char* lang : {"en", "ja", "zh_CN", "zh_TW"}) {
        const std::string name = std::string("BaseItemsGoods_") + lang;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file((fs::path(PAWBURY_SOURCE_DIR) / "assets" / "datas" / (name + ".xml")).c_str()));
        for (const Boost& boost : BOOSTS) {
            pugi::xml_node item = doc.document_element().find_child([&](const pugi::xml_node& n) {
                return std::string(n.attribute("type").value()) == boost.type &&
                       std::string(n.attribute("id").value()) == boost.id;
            });
            EXPECT_TRUE(item) << boost.type << boost.id;
            for (const auto& [attribute, value] : boost.attributes) {
                item.attribute(attribute).set_value(value);
            }
            pugi::xml_node color = item.child("color");
            if (!color) {
                color = item.append_child("color");
                for (const char* c : {"red", "pink", "orange", "yellow", "green", "black", "blue", "purple"}) {
                    color.append_attribute(c) = "0";
                }
            }
            color.attribute("red").set_value(boost.red);
        }
        const fs::path plain = root / (name + ".xml");
        EXPECT_TRUE(doc.save_file(plain.c_str()));
        const std::string command = std::string(PAWBURY_TABLES) + " scramble '" + plain.string() + "' '" +
                                    (app_ / "tabby" / "datas" / (name + ".dat")).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    return app_;
}

} // namespace e2e
