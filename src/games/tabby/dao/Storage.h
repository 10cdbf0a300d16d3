#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// One item the player owns, and the list of them. Callers treat a missing entry and a count of
// 0 or less alike: the item is not owned.
class Storage {
public:
    // No local change lets a count pass this; counts from the server are taken as they are.
    static constexpr int ITEM_MAX_SIZE = 99;

    Storage(std::string type, std::string id, int ownCount)
        : type_(std::move(type)), id_(std::move(id)), ownCount_(ownCount) {}

    const std::string& Type() const { return type_; }
    const std::string& Id() const { return id_; }
    int OwnCount() const { return ownCount_; }

    // In login order, later additions appended; none before the first login.
    static inline std::optional<std::vector<std::shared_ptr<Storage>>> arrayStorages;

    // Appends one entry per `storage` element of the login answer's Storages section. An
    // entry with a bad value keeps the fields read before it (logged).
    static void loadData(const pugi::xml_node& section);
    static std::vector<std::shared_ptr<Storage>> getInfoByType(const std::string& type);
    static std::shared_ptr<Storage> getInfoById(const std::string& type, const std::string& id);
    // The owned count, 0 when there is no entry.
    static int countOf(const std::string& type, const std::string& id);
    // Adds delta to a count: an entry at 0 or less goes, one above the limit stops at it, and
    // a missing item is added only for a positive delta.
    static void updateStorageCount(const std::string& type, const std::string& id, int delta = 1);
    // The count that change leaves, for an entry holding before (none: no entry); 0 or less
    // means the entry goes or is not made.
    static std::int64_t countAfter(std::optional<std::int64_t> before, std::int64_t delta);
    // Empties the list and sets it to none (logout).
    static void release();

private:
    std::string type_;
    std::string id_;
    int ownCount_;
};

} // namespace tabby
