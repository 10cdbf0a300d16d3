#include "server/rules/GameTables.h"

#include "util/codec/TulaString.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace server {

namespace {

std::int64_t toInt(const char* text) {
    std::string_view s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    std::int64_t out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

double toReal(const char* text) {
    std::string_view s(text);
    double out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

std::vector<std::string> splitKeys(const std::string& text) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) {
        part.erase(0, part.find_first_not_of(" \t\r\n"));
        part.erase(part.find_last_not_of(" \t\r\n") + 1);
        if (!part.empty()) {
            out.push_back(part);
        }
    }
    return out;
}

Colors readColors(const pugi::xml_node& color) {
    Colors c;
    c.red = toReal(color.attribute("red").value());
    c.pink = toReal(color.attribute("pink").value());
    c.orange = toReal(color.attribute("orange").value());
    c.yellow = toReal(color.attribute("yellow").value());
    c.green = toReal(color.attribute("green").value());
    c.black = toReal(color.attribute("black").value());
    c.blue = toReal(color.attribute("blue").value());
    c.purple = toReal(color.attribute("purple").value());
    return c;
}

std::map<std::string, std::int64_t> readVideos(const pugi::xml_node& item) {
    std::map<std::string, std::int64_t> out;
    for (pugi::xml_node video : item.children("video")) {
        out[video.attribute("id").value()] = toInt(video.text().get());
    }
    return out;
}

GameTables::Item readItem(const pugi::xml_node& node, bool goods) {
    GameTables::Item item;
    item.type = node.attribute("type").value();
    item.id = node.attribute("id").value();
    item.isBuy = std::string(node.attribute("isBuy").value()) == "1";
    item.isSell = std::string(node.attribute("isSell").value()) == "1";
    item.buyCoinType = node.attribute("buyCoinType").value();
    item.buyCoin = toInt(node.attribute("buyCoin").value());
    item.sellCoin = toInt(node.attribute("sellCoin").value());
    item.goods = goods;
    if (goods) {
        item.fullship = toInt(node.attribute("fullship").value());
        item.friendship = toInt(node.attribute("friendship").value());
        item.interactWill = toInt(node.attribute("interactWill").value());
        item.playTime = toInt(node.attribute("time").value());
        if (pugi::xml_node color = node.child("color")) {
            item.colors = readColors(color);
        }
        item.videos = readVideos(node);
    }
    return item;
}

pugi::xml_document readTable(const std::string& appDir, const std::string& name) {
    std::string path = appDir + "/tabby/datas/" + name + ".dat";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("table " + name + " is missing (" + path + ")");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::optional<std::string> plain = util::TulaString::tryDecode(buffer.str(), util::TulaString::dataKey());
    if (!plain) {
        throw std::runtime_error("table " + name + " cannot be unscrambled");
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(plain->data(), plain->size())) {
        throw std::runtime_error("table " + name + " is not XML");
    }
    return doc;
}

} // namespace

GameTables GameTables::load(const std::string& appDir) {
    GameTables t;
    {
        pugi::xml_document doc = readTable(appDir, "BaseParameters");
        pugi::xml_node root = doc.document_element();
        auto number = [&](const char* name) { return toInt(root.child(name).text().get()); };
        t.parameters.version = root.child("Version").text().get();
        t.parameters.startGameCoin = number("StartGameCoin");
        t.parameters.startKirakira = number("StartKirakira");
        t.parameters.z0001Coin = number("Z0001Coin");
        t.parameters.z0001Kirakira = number("Z0001Kirakira");
        t.parameters.friendshipMin = number("FriendshipMin");
        t.parameters.friendshipMax = number("FriendshipMax");
        t.parameters.toiletMax = number("ToiletMax");
        t.parameters.toiletIncreaseMs = number("ToiletIncreaseTime") * 1000;
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseItemsGoods_en");
        for (pugi::xml_node node : doc.document_element().children("item")) {
            t.items.push_back(readItem(node, true));
        }
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseItemsComponent_en");
        for (pugi::xml_node node : doc.document_element().children("item")) {
            t.items.push_back(readItem(node, false));
        }
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseCats_en");
        for (pugi::xml_node node : doc.document_element().children("item")) {
            CatKind kind;
            kind.type = node.attribute("type").value();
            kind.id = node.attribute("id").value();
            kind.name = node.attribute("name").value();
            kind.mainColor = node.attribute("main_color").value();
            kind.sellCoin = toInt(node.attribute("sellCoin").value());
            if (pugi::xml_node color = node.child("color")) {
                kind.hasColors = true;
                kind.colors = readColors(color);
            }
            kind.videos = readVideos(node);
            t.cats.push_back(std::move(kind));
        }
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseRooms");
        for (pugi::xml_node node : doc.document_element().children("room")) {
            t.rooms.push_back({node.attribute("id").value(), node.attribute("type").value(),
                               node.attribute("buyCoinType").value(), toInt(node.attribute("buyCoin").value()),
                               toInt(node.attribute("unlockSerial").value())});
        }
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseToilet");
        for (pugi::xml_node node : doc.document_element().children("item")) {
            ToiletRow row;
            row.catId = std::string(node.attribute("type").value()) + node.attribute("id").value();
            row.veryFull = splitKeys(node.child("veryFull").text().get());
            row.full = splitKeys(node.child("full").text().get());
            row.normal = splitKeys(node.child("normal").text().get());
            row.garbage = splitKeys(node.child("garbage").text().get());
            t.toilets.push_back(std::move(row));
        }
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseShopGoods_en");
        for (pugi::xml_node node : doc.document_element().children("item")) {
            t.shop.push_back({node.attribute("id").value(), node.attribute("baseTradeType").value(),
                              node.attribute("tradeIntoType").value(), toReal(node.attribute("baseTradeValue").value()),
                              toReal(node.attribute("tradeIntoValue").value())});
        }
    }
    {
        pugi::xml_document doc = readTable(appDir, "BaseCompose");
        for (pugi::xml_node node : doc.document_element().children("item")) {
            Recipe recipe;
            recipe.type = node.attribute("type").value();
            recipe.id = node.attribute("id").value();
            for (pugi::xml_node component : node.children("component")) {
                recipe.components.push_back({component.attribute("type").value(), component.attribute("id").value(),
                                             toInt(component.text().get())});
            }
            t.recipes.push_back(std::move(recipe));
        }
    }
    return t;
}

const GameTables::Item* GameTables::item(const std::string& type, const std::string& id) const {
    for (const Item& i : items) {
        if (i.type == type && i.id == id) {
            return &i;
        }
    }
    return nullptr;
}

const GameTables::Item* GameTables::goods(const std::string& type, const std::string& id) const {
    for (const Item& i : items) {
        if (i.goods && i.type == type && i.id == id) {
            return &i;
        }
    }
    return nullptr;
}

const GameTables::CatKind* GameTables::catKind(const std::string& code) const {
    for (const CatKind& k : cats) {
        if (k.type + k.id == code) {
            return &k;
        }
    }
    return nullptr;
}

const GameTables::ToiletRow* GameTables::toilet(const std::string& catId) const {
    for (const ToiletRow& row : toilets) {
        if (row.catId == catId) {
            return &row;
        }
    }
    return nullptr;
}

const GameTables::Recipe* GameTables::recipe(const std::string& type, const std::string& id) const {
    for (const Recipe& r : recipes) {
        if (r.type == type && r.id == id) {
            return &r;
        }
    }
    return nullptr;
}

const GameTables::RoomRow* GameTables::nextRoom(const std::vector<UnlockLog>& logs) const {
    const UnlockLog* last = nullptr;
    std::int64_t lastSerial = 0;
    for (const UnlockLog& log : logs) {
        std::int64_t serial = toInt(log.unlockId.c_str());
        // Equal serials keep the later log, as a stable sort followed by "take the last" does.
        if (!last || serial >= lastSerial) {
            last = &log;
            lastSerial = serial;
        }
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].type != "buy") {
            continue;
        }
        if (!last) {
            return &rooms[i];
        }
        if (rooms[i].id == last->unlockId) {
            return i + 1 < rooms.size() ? &rooms[i + 1] : nullptr;
        }
    }
    return nullptr;
}

std::int64_t GameTables::largestFriendshipGain() const {
    std::int64_t best = 0;
    for (const Item& i : items) {
        best = std::max(best, i.friendship);
    }
    return best;
}

} // namespace server
