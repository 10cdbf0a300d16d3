#include "games/tabby/dao/ModelStatics.h"

#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/CatalogueSet.h"
#include "games/tabby/dao/ColorPalette.h"
#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/SystemInfo.h"

namespace tabby {

void ModelStatics::clearAll() {
    // An empty set clears every table list the way a change of language refills them.
    CatalogueSet().install();
    BaseParameters::reset();
    LoginSections::releaseSession();
    Member::allFriends.clear();
    Member::myMember.reset();
    SystemInfo::reset();
    ColorPalette::setCurrent(nullptr);
}

} // namespace tabby
