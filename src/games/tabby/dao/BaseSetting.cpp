/*
 * Keeps the device's settings in static fields and in one scrambled XML file. Loading unscrambles
 * the text, parses it and fills the fields; saving builds the XML from arguments and fields, then
 * scrambles and writes it. Two private flags guard the file: a failed read blocks writing until a
 * login completes, and the next write first renames the old file. The parameters table should be
 * loaded before this one, since its version goes into every file written.
 */
#include "games/tabby/dao/BaseSetting.h"

#include "games/tabby/dao/BaseParameters.h"
#include "util/codec/TulaString.h"
#include "util/files/DebugLog.h"
#include "util/files/LocalXml.h"
#include "util/files/SaveTextFile.h"
#include "util/files/TulaParameter.h"
#include "util/files/XmlText.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>

namespace tabby {

using util::DebugLog;
using util::TulaParameter;
using util::TulaString;

namespace {

const char* bit(bool b) {
    return b ? "1" : "0";
}

// Only the text is escaped; the name goes out as it stands, so it must already be a valid element
// name.
void line(std::string& out, const char* name, std::string_view text) {
    out += '\t';
    out += '<';
    out += name;
    out += '>';
    util::appendXmlEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// True exactly when the text is the number 1 ("1", " 1 ", "1.0").
bool isOne(const pugi::xml_node& root, const char* name) {
    // A missing element yields empty text and so reads as false, as does every number other than
    // 1.
    const std::string_view text = trimmed(root.child(name).child_value());
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && v == 1.0;
}

// Takes whole numbers only and logs nothing: "2" gives 2, while "2.5", "2.0", empty text and
// values beyond int give 0.
int integer(const pugi::xml_node& root, const char* name) {
    const std::string_view text = trimmed(root.child(name).child_value());
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

// Text is kept untrimmed, so blanks inside a name or id survive a save and a load. A missing
// element gives the empty string.
std::string text(const pugi::xml_node& root, const char* name) {
    return root.child(name).child_value();
}

// The values of a new file, before it is written.
void setNewFileValues() {
    // These match the default arguments of updateSettingXml, so record and new file agree on the
    // flags and on sensitivity; the language is the exception, written to the file but left empty
    // here.
    BaseSetting::isNew = true;
    BaseSetting::isSysMust = false;
    BaseSetting::isMusicMust = false;
    BaseSetting::isRate = false;
    BaseSetting::isFans = false;
    BaseSetting::sensitivity = 2;
    BaseSetting::version = BaseParameters::Version;
    BaseSetting::lang.clear();
    BaseSetting::guestId.clear();
    BaseSetting::bindingMode.clear();
    BaseSetting::bindingId.clear();
    BaseSetting::firstname = "Me";
    BaseSetting::PlayStory = false;
    BaseSetting::TeachNew = BaseSetting::TeachFriend = BaseSetting::TeachLitter = false;
    BaseSetting::TeachCollection = BaseSetting::TeachEat = BaseSetting::TeachFirstCat = false;
    BaseSetting::TeachVisit = BaseSetting::TeachTouch = BaseSetting::TeachAlbum = false;
    BaseSetting::TeachStatus = false;
}

// Renames the unreadable file to the name kept for recovery, replacing an older one. False
// (logged) when the file is still in the way, so the caller does not write over it.
bool moveUnreadableFileAside() {
    namespace fs = std::filesystem;
    const fs::path file =
        TulaParameter::resolve(TulaParameter::FILE_TYPE_STORAGE, BaseSetting::saveFolder, BaseSetting::FILE_NAME);
    const fs::path aside = file.parent_path() / BaseSetting::BAD_FILE_NAME;
    std::error_code ec;
    // The error_code form reports failure through ec instead of throwing, which lets the caller
    // simply refuse the write.
    fs::rename(file, aside, ec);
    if (!ec) {
        // It may hold the account id, whatever mode an earlier version gave it.
        if (fs::is_regular_file(aside, ec)) {
            // Narrows access to the owner. The file has already moved by now, so a failure here
            // does not change the result.
            fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write, ec);
        }
        DebugLog::write("BaseSetting: the unreadable settings file is kept as " + aside.string());
        return true;
    }
    // If the file has vanished there is nothing left to protect and the write may go on.
    // symlink_status looks at the link itself, so a link with a missing target still counts as
    // being in the way.
    if (!fs::exists(fs::symlink_status(file))) {
        return true;
    }
    DebugLog::write("BaseSetting: cannot move the unreadable settings file aside: " + ec.message());
    return false;
}

} // namespace

// Seven values come from the arguments, but the account, story and tutorial fields come from the
// record, so a caller must set those before building. The element names have to match the ones
// readXml looks up.
std::string BaseSetting::buildXml(const std::string& langArg, bool isNewArg, bool soundMuted, bool musicMuted,
                                  bool isRateArg, bool isFansArg, int sensitivityArg) {
    std::string out;
    out.reserve(768);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<TulaMobile>\n";
    line(out, "IsNew", bit(isNewArg));
    line(out, "IsSysMust", bit(soundMuted));
    line(out, "IsMusicMust", bit(musicMuted));
    // The file records the parameters table's version, whatever version the caller holds.
    line(out, "Version", BaseParameters::Version);
    line(out, "IsRate", bit(isRateArg));
    line(out, "IsFans", bit(isFansArg));
    line(out, "Sensitivity", std::to_string(sensitivityArg));
    line(out, "Lang", langArg);
    line(out, "guestId", guestId);
    line(out, "bindingMode", bindingMode);
    line(out, "bindingId", bindingId);
    line(out, "firstname", firstname);
    line(out, "PlayStory", bit(PlayStory));
    line(out, "TeachNew", bit(TeachNew));
    line(out, "TeachFriend", bit(TeachFriend));
    line(out, "TeachLitter", bit(TeachLitter));
    line(out, "TeachCollection", bit(TeachCollection));
    line(out, "TeachEat", bit(TeachEat));
    line(out, "TeachFirstCat", bit(TeachFirstCat));
    line(out, "TeachVisit", bit(TeachVisit));
    line(out, "TeachTouch", bit(TeachTouch));
    line(out, "TeachAlbum", bit(TeachAlbum));
    line(out, "TeachStatus", bit(TeachStatus));
    out += "</TulaMobile>\n";
    return out;
}

bool BaseSetting::readXml(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        DebugLog::write(std::string("BaseSetting: the settings file does not parse: ") + result.description());
        return false;
    }
    const pugi::xml_node root = doc.child("TulaMobile");
    if (!root) {
        DebugLog::write("BaseSetting: the settings file has no TulaMobile root");
        return false;
    }
    // Assignment starts only after both checks have passed, which is what keeps the record intact
    // on failure. From here every field is replaced: an element absent from the file resets its
    // field to false, 0 or empty text rather than keeping the old value.
    isNew = isOne(root, "IsNew");
    isSysMust = isOne(root, "IsSysMust");
    isMusicMust = isOne(root, "IsMusicMust");
    version = text(root, "Version");
    isRate = isOne(root, "IsRate");
    isFans = isOne(root, "IsFans");
    sensitivity = integer(root, "Sensitivity");
    lang = text(root, "Lang");
    guestId = text(root, "guestId");
    bindingMode = text(root, "bindingMode");
    bindingId = text(root, "bindingId");
    firstname = text(root, "firstname");
    PlayStory = isOne(root, "PlayStory");
    TeachNew = isOne(root, "TeachNew");
    TeachFriend = isOne(root, "TeachFriend");
    TeachLitter = isOne(root, "TeachLitter");
    TeachCollection = isOne(root, "TeachCollection");
    TeachEat = isOne(root, "TeachEat");
    TeachFirstCat = isOne(root, "TeachFirstCat");
    TeachVisit = isOne(root, "TeachVisit");
    TeachTouch = isOne(root, "TeachTouch");
    TeachAlbum = isOne(root, "TeachAlbum");
    TeachStatus = isOne(root, "TeachStatus");
    return true;
}

void BaseSetting::loadData(std::function<void()> continuation) {
    // Each load starts a new guard cycle, so a login that completed before this call does not
    // release a file that fails to read now.
    unreadable_ = false;
    writeReleased_ = false;
    auto reader = std::make_shared<util::LocalXml>(TulaParameter::FILE_TYPE_STORAGE, saveFolder, FILE_NAME);
    if (!reader->isExistFile()) {
        // Has to come before the write, because buildXml takes firstname, the account and the
        // tutorial flags from the record.
        setNewFileValues();
        const std::string newLang = mapSystemLanguage(systemLanguage);
        // The result is not used: a failed write still lets start-up continue on the values in
        // memory.
        updateSettingXml(newLang);
        if (continuation) {
            continuation();
        }
        return;
    }
    // Whichever event comes first ends the read.
    auto done = std::make_shared<std::function<void()>>(std::move(continuation));
    // Both listeners get a copy of this handler, and the copies share one continuation through
    // done. After the first event has emptied it, a later event returns at once.
    auto finish = [done](const util::LocalXml::XmlEvent& event) {
        if (!*done) {
            return;
        }
        bool read = false;
        if (event.type == util::LocalXml::COMPLETE) {
            const auto plain = TulaString::tryDecode(event.data, TulaString::dataKey());
            if (!plain) {
                DebugLog::write("BaseSetting: the settings file cannot be unscrambled");
            } else {
                read = readXml(*plain);
            }
        } else {
            DebugLog::write("BaseSetting: the settings file cannot be read: " + event.data);
        }
        if (!read) {
            // Set for all three failures: an I/O error, text that cannot be unscrambled, and XML
            // that readXml refuses.
            unreadable_ = true;
            DebugLog::write("BaseSetting: the settings file is kept as it is until a login completes");
        }
        // The shared slot is emptied before the continuation runs, so an event arriving during
        // that call cannot start it again. A moved-from std::function is not guaranteed to be
        // empty, hence the explicit null.
        auto next = std::move(*done);
        *done = nullptr;
        next();
    };
    // Listeners are added before the request starts, so an outcome delivered early still finds
    // them.
    reader->addXmlListener(util::LocalXml::COMPLETE, finish);
    reader->addXmlListener(util::LocalXml::IO_ERROR, finish);
    reader->loadRequest();
    // The reader is owned by a call scheduled after its read, not by its own handlers: it dies
    // once its read has been delivered, outside its dispatch, and a queue dropped before then
    // (the game closing) frees it with the read instead of leaving a cycle alive.
    platform::Scheduler::main().callLater([reader] {});
}

bool BaseSetting::updateSettingXml(const std::string& langArg, bool isNewArg, bool soundMuted, bool musicMuted,
                                   bool isRateArg, bool isFansArg, const std::string& /*version*/, int sensitivityArg) {
    // While the unreadable file is in place, a write is refused before a login and moves the file
    // aside after one. The flag is cleared only when the move succeeded, so a failed move is tried
    // again on the next write.
    if (unreadable_) {
        if (!writeReleased_) {
            DebugLog::write("BaseSetting: the unreadable settings file is not written over before a login completes");
            return false;
        }
        if (!moveUnreadableFileAside()) {
            return false;
        }
        unreadable_ = false;
    }
    const std::string scrambled =
        TulaString::encode(buildXml(langArg, isNewArg, soundMuted, musicMuted, isRateArg, isFansArg, sensitivityArg),
                           TulaString::dataKey());
    util::SaveTextFile file(TulaParameter::FILE_TYPE_STORAGE, saveFolder, FILE_NAME);
    const bool written = file.writeText(scrambled);
    // close() stands first so that it runs even when the write failed; success needs both.
    return file.close() && written;
}

bool BaseSetting::isFileUnreadable() {
    // Turns false as soon as a login completes, although the file is moved only by the next write.
    return unreadable_ && !writeReleased_;
}

void BaseSetting::loginCompleted() {
    // Touches no file. The flag matters only while unreadable_ is set.
    writeReleased_ = true;
}

bool BaseSetting::hasTeach() {
    return !(TeachNew && TeachFriend && TeachLitter && TeachCollection && TeachEat && TeachFirstCat && TeachVisit &&
             TeachTouch && TeachAlbum && TeachStatus);
}

// Codes are compared exactly, case included, so "ja-JP" or "zh-HK" falls through to "en".
std::string BaseSetting::mapSystemLanguage(std::string_view code) {
    if (code == "zh-CN") {
        return "zh_CN";
    }
    if (code == "zh-TW") {
        return "zh_TW";
    }
    if (code == "ja") {
        return "ja";
    }
    return "en";
}

// Differs from the values of a new file: sensitivity is 0 instead of 2 and firstname is empty
// instead of "Me". saveFolder and systemLanguage are left alone.
void BaseSetting::reset() {
    unreadable_ = false;
    writeReleased_ = false;
    isNew = isSysMust = isMusicMust = isRate = isFans = false;
    sensitivity = 0;
    version.clear();
    lang.clear();
    guestId.clear();
    bindingMode.clear();
    bindingId.clear();
    firstname.clear();
    PlayStory = false;
    TeachNew = TeachFriend = TeachLitter = TeachCollection = TeachEat = false;
    TeachFirstCat = TeachVisit = TeachTouch = TeachAlbum = TeachStatus = false;
}

} // namespace tabby
