#include "games/tabby/ui/TeachHook.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseSetting.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

namespace tabby {

void TeachHook::openTeach(const std::string& page) {
    if (opener) {
        opener(page);
        return;
    }
    util::DebugLog::write("TeachHook: no tutorial screen for the page " + page);
}

bool TeachHook::teachOnce(bool& flag, const std::string& page) {
    if (flag) {
        return false;
    }
    flag = true;
    BaseSetting::updateSettingXml(Global::lang, BaseSetting::isNew, util::TulaSound::IsMute(),
                                  util::TulaMusic::IsMute(), BaseSetting::isRate, BaseSetting::isFans,
                                  BaseSetting::version, BaseSetting::sensitivity);
    openTeach(page);
    return true;
}

} // namespace tabby
