/*
 * Resets and lists the static ad settings, and picks the names of one order kind out of the order
 * table. The two field tables pair each name with the address of its static member, so a caller
 * reads the current value through the pointer, and reset uses the text table to clear the strings.
 */
#include "ads/ad_ids.h"

namespace orrin {

void AdIDs::reset() {
    // The table hands out const pointers for its readers, but the members themselves are not
    // const, so the cast is well defined. A text field added to the table is cleared here too,
    // while a new flag or list needs its own line below.
    for (auto& [name, field] : textFields()) const_cast<std::string*>(field)->clear();
    Iconlist.clear();
    FullInst_list.clear();
    checkAdIcon = checkFull_Exit = checkFull_Pause = checkFull_LevelMain = checkFull_SuccessFail = false;
    // These two and Check_AB start as true. The values here have to match the initialisers in the
    // header.
    checkbanner = checkbig_banner = true;
    checkinter_connect = false;
    icon_firstload = fullinters_firstload = icon_iterate = fullinters_iterate = is_ParsingDone = false;
    Ads_Off = false;
    Check_AB = true;
    checkAnalytics = false;
}

std::vector<std::pair<const char*, const std::string*>> AdIDs::textFields() {
    return {{"Admobbanner", &Admobbanner},   {"Admobbanner2", &Admobbanner2},
            {"Admobbanner3", &Admobbanner3}, {"AdmobRec", &AdmobRec},
            {"AdmobRec2", &AdmobRec2},       {"AdmobRec3", &AdmobRec3},
            {"AdmobInterReward", &AdmobInterReward}, {"AdmobInterReward2", &AdmobInterReward2},
            {"AdmobInterReward3", &AdmobInterReward3}, {"AdmobInter", &AdmobInter},
            {"AdmobInter2", &AdmobInter2},   {"AdmobInter3", &AdmobInter3},
            {"AdmobInter4", &AdmobInter4},   {"AdmobVideo", &AdmobVideo},
            {"UnityId", &UnityId},           {"Account_Name", &Account_Name},
            {"icon_linkKey", &icon_linkKey}, {"fullinters_linkKey", &fullinters_linkKey}};
}

std::vector<std::pair<const char*, const bool*>> AdIDs::flagFields() {
    return {{"checkAdIcon", &checkAdIcon},
            {"checkFull_Exit", &checkFull_Exit},
            {"checkFull_Pause", &checkFull_Pause},
            {"checkFull_LevelMain", &checkFull_LevelMain},
            {"checkFull_SuccessFail", &checkFull_SuccessFail},
            {"checkbanner", &checkbanner},
            {"checkbig_banner", &checkbig_banner},
            {"checkinter_connect", &checkinter_connect},
            {"icon_firstload", &icon_firstload},
            {"fullinters_firstload", &fullinters_firstload},
            {"icon_iterate", &icon_iterate},
            {"fullinters_iterate", &fullinters_iterate},
            {"is_ParsingDone", &is_ParsingDone},
            {"Ads_Off", &Ads_Off},
            {"Check_AB", &Check_AB},
            {"checkAnalytics", &checkAnalytics}};
}

// Scans the whole table and skips entries of other kinds. Repeated names are kept, and a kind
// without entries gives an empty vector.
std::vector<std::string> AdOrderHandler::names(std::int32_t order) const {
    std::vector<std::pair<std::int32_t, std::string>> found;
    for (const AdOrderData& d : instance.ad_list)
        if (d.AdOrder == order) found.emplace_back(d.AdNumber, d.AdOrderName);
    std::vector<std::string> out;
    for (auto& [n, name] : found) out.push_back(name);
    return out;
}

}  // namespace orrin
