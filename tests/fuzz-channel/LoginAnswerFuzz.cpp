// libFuzzer over the login answer as the game reads it: the envelope, then the clock, the session
// id and every section into the model, then the catch-up pass, then the logout's release. Any
// server answer must leave the game running: no crash, no leak, no undefined behaviour.

#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/SystemInfo.h"
#include "util/files/DebugLog.h"
#include "util/net/XmlAnswer.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    util::DebugLog::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto answer = util::XmlAnswer::read(input);
    if (!answer) {
        return 0;
    }
    const pugi::xml_node root = answer->root();
    tabby::SystemInfo::loadData(root.child("sysTime").child_value());
    tabby::LoginSections::read(root);
    tabby::LoginSections::catchUp(tabby::SystemInfo::createNowTime());
    tabby::LoginSections::releaseSession();
    tabby::SystemInfo::reset();
    return 0;
}
