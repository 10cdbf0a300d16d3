/*
 * Reads one player's account from two sources, the game's JSON state and the server's XML login
 * answer, into the same plain form so that the two can be compared field by field. Both readers
 * build their text through the same helpers, drop goods with a zero count and finish by sorting,
 * so the order in which a source lists things doesn't matter. A caller may first let one snapshot
 * take over videos the server still holds, then compare, and print the differences if the two are
 * unequal.
 */
#include "AccountSnapshot.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace soak {

namespace {

// Gives a JSON value the spelling it has as XML text: the string "3" and the number 3 both become
// 3 without quotes, and null becomes the empty text that an empty element yields.
std::string text(const nlohmann::json& v) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_null()) {
        return "";
    }
    return v.dump();
}

// Empty text gives 0, so an XML element that is absent or has no content reads as zero instead of
// failing.
std::int64_t number(const char* s) {
    return std::strtoll(s, nullptr, 10);
}

std::string roomLine(const AccountSnapshot::Room& r) {
    return std::to_string(r.serial) + " food=" + r.food + " video=" + r.video;
}

// Snapshots compare their vectors element by element, so both readers must put the rooms in one
// order before they return.
void sortRooms(std::vector<AccountSnapshot::Room>& rooms) {
    std::sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) { return a.serial < b.serial; });
}

// Both readers must build a cat's line here, since cats are compared as text and any change in
// spacing or labels on one side alone would make every cat differ. The serial has to stay first
// because sortBySerial reads it from there.
std::string cat(std::int64_t serial, const std::string& catid, std::int64_t phase, std::int64_t roomSerial,
                std::int64_t friendship) {
    return std::to_string(serial) + " " + catid + " phase=" + std::to_string(phase) +
           " room=" + std::to_string(roomSerial) + " friendship=" + std::to_string(friendship);
}

// Serials sort as numbers so "10" follows "9" in both readings.
void sortBySerial(std::vector<std::string>& lines) {
    // stoll reads the leading digits and stops at the space, so "10 ..." gives 10 and "9 ..."
    // gives 9. It throws on a line that doesn't start with a number. Equal serials fall back to
    // the whole text, which keeps the order the same for both sources.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        const long long sa = std::stoll(a), sb = std::stoll(b);
        return sa != sb ? sa < sb : a < b;
    });
}

} // namespace

AccountSnapshot AccountSnapshot::fromModel(const nlohmann::json& model) {
    AccountSnapshot s;
    const nlohmann::json& player = model.at("player");
    // A missing key makes at() throw by itself, but a player that is present and null has to be
    // caught here, before its fields are read.
    if (player.is_null()) {
        throw std::runtime_error("the game has no player: " + model.dump());
    }
    s.gameCoin = player.at("gameCoin");
    s.kirakiraCoin = player.at("kirakiraCoin");
    s.leaderRoom = player.at("leaderRoom");
    for (const auto& g : model.at("storage")) {
        const std::int64_t count = g.at("ownCount");
        // One source may list a good with count 0 where the other leaves it out; skipping zeros
        // makes the two equal.
        if (count != 0) {
            s.storage[text(g.at("type")) + text(g.at("id"))] = count;
        }
    }
    for (const auto& r : model.at("rooms")) {
        s.rooms.push_back({r.at("serial").get<std::int64_t>(), text(r.at("food")), text(r.at("video"))});
    }
    for (const auto& c : model.at("cats")) {
        s.cats.push_back(cat(c.at("serial"), text(c.at("catid")), c.at("phase"), c.at("room"), c.at("friendship")));
    }
    for (const auto& a : model.at("album")) {
        s.album.push_back(text(a.at("catId")) + ":" + text(a.at("catCount")));
    }
    sortRooms(s.rooms);
    sortBySerial(s.cats);
    // Plain text order is enough here, though "10:1" comes before "9:1", because both readers sort
    // the same way.
    std::sort(s.album.begin(), s.album.end());
    return s;
}

AccountSnapshot AccountSnapshot::fromLoginXml(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        throw std::runtime_error("the login answer is not XML: " + xml.substr(0, 200));
    }
    const pugi::xml_node root = doc.document_element();
    AccountSnapshot s;
    // A missing child yields an empty node rather than an error, so an answer without this element
    // gives zero coins and leader room 0, where fromModel would throw.
    const pugi::xml_node member = root.child("Member");
    s.gameCoin = number(member.child_value("gameCoin"));
    s.kirakiraCoin = number(member.child_value("kirakiraCoin"));
    s.leaderRoom = number(member.child_value("leaderRoom"));
    for (const pugi::xml_node g : root.child("Storages").children("storage")) {
        const std::int64_t count = number(g.child_value("ownCount"));
        if (count != 0) {
            s.storage[std::string(g.child_value("type")) + g.child_value("id")] = count;
        }
    }
    for (const pugi::xml_node r : root.child("Rooms").children("room")) {
        s.rooms.push_back({number(r.child_value("serial")), r.child_value("food"), r.child_value("video")});
    }
    for (const pugi::xml_node c : root.child("Cats").children("cat")) {
        s.cats.push_back(cat(number(c.child_value("serial")), c.child_value("catid"), number(c.child_value("phase")),
                             number(c.child_value("room")), number(c.child_value("friendship"))));
    }
    for (const pugi::xml_node a : root.child("CatsAlbum").children("album")) {
        s.album.push_back(std::string(a.child_value("catId")) + ":" + a.child_value("catCount"));
    }
    sortRooms(s.rooms);
    sortBySerial(s.cats);
    std::sort(s.album.begin(), s.album.end());
    return s;
}

int AccountSnapshot::acceptStoppedVideos(const AccountSnapshot& server) {
    int accepted = 0;
    for (Room& r : rooms) {
        for (const Room& kept : server.rooms) {
            // Works in one direction only: a room empty here takes the server's video, while two
            // different videos, or one that only the game shows, stay as a difference. With ""
            // here and "V3" there, the room becomes "V3" and counts once. Call it before
            // comparing, as it changes this snapshot.
            if (kept.serial == r.serial && r.video.empty() && !kept.video.empty()) {
                r.video = kept.video;
                ++accepted;
            }
        }
    }
    return accepted;
}

std::string AccountSnapshot::describe() const {
    std::ostringstream out;
    out << "Gcoin " << gameCoin << ", Kcoin " << kirakiraCoin << ", leader room " << leaderRoom << "; storage";
    for (const auto& [code, count] : storage) {
        out << ' ' << code << 'x' << count;
    }
    for (const auto& r : rooms) {
        out << "; room " << roomLine(r);
    }
    for (const auto& c : cats) {
        out << "; cat " << c;
    }
    out << "; album";
    for (const auto& a : album) {
        out << ' ' << a;
    }
    return out.str();
}

std::string AccountSnapshot::differences(const AccountSnapshot& a, const AccountSnapshot& b, const std::string& nameA,
                                         const std::string& nameB) {
    std::ostringstream out;
    // Writes nothing for equal values, so two equal snapshots give an empty string.
    auto line = [&](const std::string& what, const std::string& va, const std::string& vb) {
        if (va != vb) {
            out << what << ": " << nameA << " " << va << " / " << nameB << " " << vb << "\n";
        }
    };
    // The brackets show where one entry ends, since a cat's line contains spaces itself.
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& e : v) {
            s += "[" + e + "]";
        }
        return s;
    };
    auto roomLines = [](const std::vector<Room>& v) {
        std::string s;
        for (const auto& r : v) {
            s += "[" + roomLine(r) + "]";
        }
        return s;
    };
    auto goods = [](const std::map<std::string, std::int64_t>& m) {
        std::string s;
        for (const auto& [code, count] : m) {
            s += code + "x" + std::to_string(count) + " ";
        }
        return s;
    };
    line("Gcoin", std::to_string(a.gameCoin), std::to_string(b.gameCoin));
    line("Kcoin", std::to_string(a.kirakiraCoin), std::to_string(b.kirakiraCoin));
    line("leader room", std::to_string(a.leaderRoom), std::to_string(b.leaderRoom));
    line("storage", goods(a.storage), goods(b.storage));
    line("rooms", roomLines(a.rooms), roomLines(b.rooms));
    line("cats", join(a.cats), join(b.cats));
    line("album", join(a.album), join(b.album));
    return out.str();
}

} // namespace soak
