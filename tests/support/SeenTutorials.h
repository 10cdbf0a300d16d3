#pragma once

#include "util/codec/TulaString.h"

#include <filesystem>
#include <fstream>
#include <string>

// Writes into the storage folder `storageDir` the settings file a first start would write, but
// with every first-time tutorial step marked as seen, so an end-to-end test that plays where the
// steps open is not covered by them; with `storySeen` the introduction story is marked seen too.
// The language stays empty, so --lang still decides. A folder that holds a settings file already
// (a second run) is left as it is.
inline void markTutorialsSeen(const std::filesystem::path& storageDir, bool storySeen = false) {
    namespace fs = std::filesystem;
    const fs::path folder = storageDir / "save";
    const fs::path file = folder / "BaseSetting.dat";
    if (fs::exists(file)) {
        return;
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TulaMobile>\n<IsNew>1</IsNew>\n"
                      "<IsSysMust>0</IsSysMust>\n<IsMusicMust>0</IsMusicMust>\n<Version></Version>\n"
                      "<IsRate>0</IsRate>\n<IsFans>0</IsFans>\n<Sensitivity>2</Sensitivity>\n<Lang></Lang>\n"
                      "<guestId></guestId>\n<bindingMode></bindingMode>\n<bindingId></bindingId>\n"
                      "<firstname>Me</firstname>\n";
    xml += storySeen ? "<PlayStory>1</PlayStory>\n" : "<PlayStory>0</PlayStory>\n";
    for (const char* step : {"TeachNew", "TeachFriend", "TeachLitter", "TeachCollection", "TeachEat", "TeachFirstCat",
                             "TeachVisit", "TeachTouch", "TeachAlbum", "TeachStatus"}) {
        xml += std::string("<") + step + ">1</" + step + ">\n";
    }
    xml += "</TulaMobile>\n";
    fs::create_directories(folder);
    fs::permissions(storageDir, fs::perms::owner_all);
    fs::permissions(folder, fs::perms::owner_all);
    std::ofstream(file, std::ios::binary) << util::TulaString::encode(xml, util::TulaString::dataKey());
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}
