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

pugi::xml_node goodsItem(pugi::xml_document& goods, const std::string& type, const std::string& id) {
    return goods.document_element().find_child([&](const pugi::xml_node& n) {
        return n.attribute("type").value() == type && n.attribute("id").value() == id;
    });
}

namespace {

// Writes the edited table as the scrambled file the game and the server read.
void writeTable(const fs::path& root, const fs::path& app, const std::string& name, const TableEdit& edit) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((fs::path(PAWBURY_SOURCE_DIR) / "assets" / "datas" / (name + ".xml")).c_str())) << name;
    edit(doc);
    const fs::path plain = root / (name + ".xml");
    EXPECT_TRUE(doc.save_file(plain.c_str()));
    const std::string command = std::string(PAWBURY_TABLES) + " scramble '" + plain.string() + "' '" +
                                (app / "tabby" / "datas" / (name + ".dat")).string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace

fs::path makeAppFolder(const fs::path& root, const TableEdit& goods, const TableEdit& parameters) {
    const fs::path app = root / "app";
    const fs::path built = PAWBURY_APP_DIR;
    fs::create_directories(app / "tabby");
    fs::copy_file(built / "application.xml", app / "application.xml");
    for (const char* folder : {"images", "music", "sound"}) {
        fs::create_directory_symlink(built / "tabby" / folder, app / "tabby" / folder);
    }
    fs::copy(built / "tabby" / "datas", app / "tabby" / "datas");
    for (const char* lang : {"en", "ja", "zh_CN", "zh_TW"}) {
        writeTable(root, app, std::string("BaseItemsGoods_") + lang, goods);
    }
    if (parameters) {
        writeTable(root, app, "BaseParameters", parameters);
    }
    return app;
}

fs::path makeFastGrowthAppFolder(const fs::path& root) {
    return makeAppFolder(root, [](pugi::xml_document& doc) {
        for (const Boost& boost : BOOSTS) {
            pugi::xml_node item = goodsItem(doc, boost.type, boost.id);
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
    });
}

} // namespace e2e
