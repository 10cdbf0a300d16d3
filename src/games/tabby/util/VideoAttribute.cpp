/*
 * Ties each attribute's data word to its label and icon in one fixed table, which find() searches
 * from the front.
 */
#include "games/tabby/util/VideoAttribute.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"

namespace tabby {

// Built on the first call and kept for the run, so pointers to its entries stay valid.
const std::vector<VideoAttribute>& VideoAttribute::all() {
    // Pointers, since the text table is refilled when the player changes language.
    static const std::vector<VideoAttribute> table = {
        {&Global::vidAttr_Humanities, &AllTag::TxtAttrHumanities, "McVidStatues_Humanities"},
        {&Global::vidAttr_Culture, &AllTag::TxtAttCulture, "McVidStatues_Culture"},
        {&Global::vidAttr_Animal, &AllTag::TxtAttrAnimail, "McVidStatues_Animal"},
        {&Global::vidAttr_Plant, &AllTag::TxtAttrPlant, "McVidStatues_Plant"},
        {&Global::vidAttr_Element, &AllTag::TxtAttrElement, "McVidStatues_Element"},
        {&Global::vidAttr_Nature, &AllTag::TxtAttrNature, "McVidStatues_Nature"},
        {&Global::vidAttr_Faith, &AllTag::TxtAttrFaith, "McVidStatues_Faith"},
    };
    return table;
}

const VideoAttribute* VideoAttribute::find(const std::string& word) {
    for (const auto& attribute : all()) {
        // The word is read through its pointer at each search and must match exactly, case
        // included. The result points into the table, so the caller does not own it.
        if (*attribute.word == word) {
            return &attribute;
        }
    }
    return nullptr;
}

} // namespace tabby
