/*
 * Keeps one JSON object that maps an account's fingerprint to a time in milliseconds. Every write
 * reads the whole file, changes one key and writes it all back, so the other accounts' entries
 * survive. watch drives the writes from SystemInfo's refresh, using the current player.
 */
#include "games/tabby/util/LastSeen.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/ModelState.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/SystemInfo.h"
#include "util/files/DebugLog.h"
#include "util/files/SaveTextFile.h"
#include "util/files/TulaParameter.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tabby {

namespace {

nlohmann::json readAll() {
    const std::string storage = util::TulaParameter::root(util::TulaParameter::FILE_TYPE_STORAGE);
    if (storage.empty()) {
        return nlohmann::json::object();
    }
    std::ifstream in(std::filesystem::path(storage) / Global::pathSave / LastSeen::FILE_NAME);
    if (!in) {
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off: broken text gives a discarded value, which
    // fails the object check below and is treated as an empty file.
    auto all = nlohmann::json::parse(text.str(), nullptr, false);
    if (!all.is_object()) {
        util::DebugLog::write(std::string("LastSeen: ") + LastSeen::FILE_NAME + " cannot be read; it starts again");
        return nlohmann::json::object();
    }
    return all;
}

} // namespace

std::optional<std::int64_t> LastSeen::read(const std::string& account) {
    if (account.empty()) {
        return std::nullopt;
    }
    const auto all = readAll();
    const auto found = all.find(ModelState::fingerprint(account));
    if (found == all.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

bool LastSeen::write(const std::string& account, std::int64_t atMs) {
    if (account.empty() || util::TulaParameter::root(util::TulaParameter::FILE_TYPE_STORAGE).empty()) {
        return false;
    }
    auto all = readAll();
    all[ModelState::fingerprint(account)] = atMs;
    util::SaveTextFile file(util::TulaParameter::FILE_TYPE_STORAGE, Global::pathSave, FILE_NAME);
    const bool written = file.writeText(all.dump()) && file.close();
    if (!written) {
        util::DebugLog::write(std::string("LastSeen: ") + FILE_NAME + " cannot be written");
    }
    return written;
}

// Calling it again replaces the earlier refresh, so only one is registered. The first write comes
// a full interval later: watched from 100000, a refresh at 159999 is skipped and one at 160000
// writes.
void LastSeen::watch() {
    if (refreshId_ >= 0) {
        SystemInfo::removeRefresh(refreshId_);
    }
    lastWrite_ = SystemInfo::NowTime();
    refreshId_ = SystemInfo::addRefresh(SystemInfo::REFRESH_ROOM, [] {
        const auto& player = Player::myPlayer;
        const std::int64_t now = SystemInfo::NowTime();
        if (!player || now - lastWrite_ < WRITE_EVERY_MS) {
            return;
        }
        // Moved on before the write, so a failed write is tried again after an interval, not on
        // the next refresh.
        lastWrite_ = now;
        write(player->fbid, now);
    });
}

} // namespace tabby
