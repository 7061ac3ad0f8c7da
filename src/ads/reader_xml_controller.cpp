/*
 * Reads the encrypted ad configuration in up to three stages and then makes the run's ad caller.
 * start reads the packaged Data.xml, through a web request on Android and directly elsewhere; both
 * ways decrypt the text and pass it to Parsing_Xml, getAdValues and applyElement, which fill AdIDs
 * and this object's fields. While the network is reachable, parsing_done moves type_xml from local
 * to Acount to Global and starts the next download. type_xml is the state they share: it decides
 * which attributes count, what kind of address is allowed and what comes next. The reader destroys
 * itself when parsing_done has no further stage or a download fails.
 */
#include "ads/reader_xml_controller.h"

#include <filesystem>
#include <fstream>

#include "ads/ads_caller_guard.h"
#include "ads/download_failure.h"
#include "ads/house_ad_entry.h"
#include "ads/start_imagecontroller.h"
#include "platform/ad_settings.h"
#include "platform/app_folders.h"
#include "platform/config_cipher.h"
#include "platform/device.h"
#include "platform/runtime.h"
#include "platform/web.h"

namespace orrin {

namespace {

// A file:// address names an absolute path: a relative packaged folder (from the
// command line) would otherwise be read as a host name.
std::string fileAddress(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec).lexically_normal();
    std::string out = "file://";
    // When the absolute path cannot be worked out, the path is used as it was given.
    for (char c : ec ? path : full.string()) {
        if (c == ' ' || c == '%' || c == '#' || c == '?') {
            static const char* hex = "0123456789ABCDEF";
            // Writes the byte as two hex digits: a space is 0x20, so the high half gives '2', the
            // low half '0', and "a b" becomes "a%20b".
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// `lower` must be a lower-case letter: the upper-case one is found by its distance from 'a', so
// 't' also matches 'T'.
bool contains(const std::string& value, char lower) {
    const char upper = static_cast<char>(lower - 'a' + 'A');
    return value.find(lower) != std::string::npos || value.find(upper) != std::string::npos;
}

}  // namespace

// One letter anywhere in the value decides, so "true", "True" and "T" all pass, while an empty
// value does not.
bool ReaderXMLController::tRule(const std::string& value) { return contains(value, 't'); }
// The opposite default: a value is on unless it has an "f" in it. "false" gives false, but "0" and
// an empty value give true.
bool ReaderXMLController::fRule(const std::string& value) { return !contains(value, 'f'); }

void ReaderXMLController::awake() {
    instance = this;
    runtime().markSurvivesSceneLoads(gameObject());
    encryption_password = adSettingsOf(runtime()).passPhrase;
    // The guard's copy is static and so outlives this object. An unset field leaves what the guard
    // already remembers.
    if (AdsCaller.get()) AdsCallerGuard::original = AdsCaller;
}

void ReaderXMLController::start() {
    try {
        is_Available_adscallerobj = false;
        AdIDs::icon_linkKey = "#icon";
        AdIDs::fullinters_linkKey = "%fulladd";
        // Set before any reading starts, because the loading and parsing steps below all look at
        // the stage.
        type_xml = XMLType::local;
        const AppFolders* folders = runtime().service<AppFolders>();
        xmlpath = (folders ? folders->packaged.string() : std::string(".")) + "/Data.xml";
        // On the phone the packaged folder is only readable through a web request.
        if (onAndroid(runtime())) startRoutine(get_onlineXmlPath(xmlpath), "get_onlineXmlPath");
        else get_localXmlPath(xmlpath);
    } catch (const std::exception& e) {
        runtime().log().write(std::string("ex-") + e.what());
    }
}

Routine ReaderXMLController::get_onlineXmlPath(std::string path) {
    xmlpath = path;
    if (path.empty()) {
        runtime().log().write("xml path is null");
        co_return;
    }
    const AdSettings& settings = adSettingsOf(runtime());
    // Only the packaged stage may turn a plain path into a file address; the flag also goes into
    // the request options.
    const bool packaged = type_xml == XMLType::local;
    std::shared_ptr<WebRequest> request;
    if (WebRequests* web = runtime().service<WebRequests>()) {
        WebRequestOptions options{settings.downloadTimeoutSeconds, settings.maxConfigBytes, packaged};
        // The remote stages take web addresses only, never a file or a local path.
        if (packaged) request = web->get(path.rfind("file:", 0) == 0 ? path : fileAddress(path), options);
        else if (isWebAddress(path)) request = web->get(path, options);
        else runtime().log().write("address refused: remote configuration must be http or https");
    }
    if (request) {
        WaitUntil done{[request] { return request->isDone(); }};  // a named wait: GCC 12 mishandles a temporary one
        co_await done;
    }
    // A null request means there was no web service or the address was refused. Either way the ad
    // caller is made with the values gathered by the earlier stages, and the reader is finished.
    if (!request || request->failed()) {
        runtime().log().write("filenotfound");
        runtime().log().write(ads::downloadFailure(path, request.get()));
        AdsCallerGuard::create(runtime(), AdsCaller.get());
        destroySelf();
        co_return;
    }
    try {
        const ConfigCipher* cipher = runtime().service<ConfigCipher>();
        if (!cipher) throw std::runtime_error("no configuration cipher");
        // Before this returns, parsing_done may have started the next stage's routine or asked for
        // this object's destruction, so it has to stay the last step.
        Parsing_Xml(cipher->decrypt(request->body(), encryption_password));
    } catch (const std::exception& e) {
        // Undecryptable or malformed: the reader stays idle for the rest of the run.
        runtime().log().write(std::string("ex-") + e.what());
    }
}

void ReaderXMLController::get_localXmlPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // The same cap as a download of the file: the packaged folder may be replaced.
    const std::size_t cap = adSettingsOf(runtime()).maxConfigBytes;
    std::string text;
    char chunk[16384];
    // The last read usually falls short and reports failure, yet its bytes count: a file of 20000
    // bytes comes as 16384 and then 3616. Only a read that got nothing ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so an oversized file is given up at most one chunk past the cap
        // instead of being read whole.
        if (text.size() > cap) throw std::runtime_error(path + " is larger than the limit of " + std::to_string(cap) + " bytes");
    }
    const ConfigCipher* cipher = runtime().service<ConfigCipher>();
    if (!cipher) throw std::runtime_error("no configuration cipher");
    Parsing_Xml(cipher->decrypt(text, encryption_password));
}

void ReaderXMLController::Parsing_Xml(const std::string& text) {
    const XmlReader* reader = runtime().service<XmlReader>();
    if (!reader) throw std::runtime_error("no XML reader");
    xmlObj = reader->parse(text);
    getAdValues();
}

void ReaderXMLController::getAdValues() {
    try {
        // With several matching elements the later ones are applied over the earlier ones. An
        // exception keeps what was already set but skips parsing_done, so no further stage starts.
        for (const XmlElement& e : xmlObj.children)
            if (e.name == "ADDIDs") applyElement(e);
    } catch (const std::exception& e) {
        runtime().log().write(std::string("ex-") + e.what());
        return;
    }
    // Called once per document, after the loop, even when no element matched.
    parsing_done();
}

void ReaderXMLController::applyElement(const XmlElement& e) {
    // A missing attribute writes the fallback, so a value set by an earlier stage does not survive
    // a stage that reads the same key without finding it.
    auto text = [&](const char* key, std::string& into, const char* fallback) {
        const std::string* v = e.attribute(key);
        into = v ? *v : fallback;
    };
    // Unlike `text`, a missing attribute leaves the current value alone, so an earlier stage's
    // switch stays in force.
    auto flag = [&](const char* key, bool& into, bool (*rule)(const std::string&)) {
        if (const std::string* v = e.attribute(key)) into = rule(*v);
    };
    const XMLType stage = type_xml;
    // The Acount stage skips this block, so it cannot change the ad unit ids, the banner switches
    // or Game_UR; the address of the Global download therefore comes from the local stage.
    if (stage == XMLType::local || stage == XMLType::Global) {
        // The local stage sets this to false whatever the attribute says; only the Global stage
        // can turn it on.
        if (const std::string* v = e.attribute("CheckAdmb")) checkAdmob = stage == XMLType::Global && tRule(*v);
        flag("CheckFull_Exit", AdIDs::checkFull_Exit, tRule);
        flag("CheckFull_Pause", AdIDs::checkFull_Pause, tRule);
        flag("CheckFull_LevelMain", AdIDs::checkFull_LevelMain, tRule);
        flag("CheckFull_SFail", AdIDs::checkFull_SuccessFail, tRule);
        flag("CheckBanner", AdIDs::checkbanner, fRule);
        flag("CheckB_Banner", AdIDs::checkbig_banner, fRule);
        flag("CheckTwo_Banner", AdIDs::checkinter_connect, tRule);
        using namespace builtin_ids;
        text("AdmbBan_ID", AdIDs::Admobbanner, kBanner[0]);
        text("AdmbBan_2ID", AdIDs::Admobbanner2, kBanner[1]);
        text("AdmbBan_3ID", AdIDs::Admobbanner3, kBanner[2]);
        text("AdmbRec_ID", AdIDs::AdmobRec, kRectangle[0]);
        text("AdmbRec_2ID", AdIDs::AdmobRec2, kRectangle[1]);
        text("AdmbRec_3ID", AdIDs::AdmobRec3, kRectangle[2]);
        text("AdmbInter_ID", AdIDs::AdmobInter, kInter[0]);
        text("AdmbInter_2ID", AdIDs::AdmobInter2, kInter[1]);
        text("AdmbInter_3ID", AdIDs::AdmobInter3, kInter[2]);
        text("AdmbInter_4ID", AdIDs::AdmobInter4, kInter4);
        text("AdmbRewardInter_ID", AdIDs::AdmobInterReward, kRewardInter[0]);
        text("AdmbRewardInter_2ID", AdIDs::AdmobInterReward2, kRewardInter[1]);
        text("AdmbRewardInter_3ID", AdIDs::AdmobInterReward3, kRewardInter[2]);
        text("AdmbVideo_ID", AdIDs::AdmobVideo, kVideo);
        text("Unity_ID", AdIDs::UnityId, kGameId);
        // Needs checkAdmob from the top of this block, so that line has to come first. When it is
        // off, the network orders of the Acount stage remain.
        if (stage == XMLType::Global && checkAdmob)
            for (int k = 0; k < 6; ++k) {
                const std::string* v = e.attribute(kAdOrderKinds[k].attribute);
                add_adorderHandler(k, v ? *v : kAdOrderKinds[k].gameDefault);
            }
        text("GO_UR", Game_UR, "");
        text("AO_UR", Account_UR, "");
        // The packaged file ships without addresses; the product's settings may name them.
        if (stage == XMLType::local) {
            const AdSettings& s = adSettingsOf(runtime());
            if (Game_UR.empty()) Game_UR = s.gameAddress;
            if (Account_UR.empty()) Account_UR = s.accountAddress;
        }
        text("AO_N", AdIDs::Account_Name, "");
    }
    // Replaces all six orders, using the default of a kind whose attribute is missing.
    if (stage == XMLType::local || stage == XMLType::Acount)
        for (int k = 0; k < 6; ++k) {
            const std::string* v = e.attribute(kAdOrderKinds[k].attribute);
            add_adorderHandler(k, v ? *v : kAdOrderKinds[k].localDefault);
        }
    static constexpr const char* kFull[6] = {"FULAdA", "FULAdB", "FULAdC", "FULAdD", "FULAdE", "FULAdF"};
    static constexpr const char* kIcon[10] = {"PakgeA", "PakgeB", "PakgeC", "PakgeD", "PakgeE",
                                              "PakgeF", "PakgeG", "PakgeH", "PakgeI", "PakgeJ"};
    // Indexes 0 to 9 are the icons and 10 to 15 the full-screen entries, so i = 2 in the second
    // loop fills all[12], Fullscreen_AdC. A missing attribute empties its entry.
    const auto all = entries();
    for (int i = 0; i < 10; ++i) text(kIcon[i], *all[i], "");
    for (int i = 0; i < 6; ++i) text(kFull[i], *all[10 + i], "");
    // Comes after the entries are filled, because add_icon_inList builds its lists from them. The
    // local stage keeps icons off; later a "t" turns them on. In the Global stage a value with "n"
    // and no "t" turns them off again, and any other value leaves the result of the Acount stage.
    if (const std::string* v = e.attribute("CheckAdIcon")) {
        if (stage == XMLType::local) {
            AdIDs::checkAdIcon = false;
        } else if (tRule(*v)) {
            AdIDs::checkAdIcon = true;
            add_icon_inList();
        } else if (stage == XMLType::Global && contains(*v, 'n')) {
            AdIDs::Iconlist.clear();
            AdIDs::checkAdIcon = false;
        }
    }
}

// The order is relied on by applyElement and add_icon_inList, which tell icons from full-screen
// entries by index alone.
std::array<std::string*, 16> ReaderXMLController::entries() {
    return {&ICON_AdA,       &ICON_AdB,       &ICON_AdC,       &ICON_AdD,       &ICON_AdE,      &ICON_AdF,
            &ICON_AdG,       &ICON_AdH,       &ICON_AdI,       &ICON_AdJ,       &Fullscreen_AdA, &Fullscreen_AdB,
            &Fullscreen_AdC, &Fullscreen_AdD, &Fullscreen_AdE, &Fullscreen_AdF};
}

void ReaderXMLController::add_adorderHandler(std::int32_t order, const std::string& text) {
    auto& list = adorderhandler.instance.ad_list;
    // Drops the earlier list of this kind first, so a later stage replaces the order instead of
    // adding to it.
    std::erase_if(list, [order](const AdOrderData& d) { return d.AdOrder == order; });
    std::size_t from = 0;
    // Splits at commas and numbers the parts: "a,b" gives "a" at position 0 and "b" at 1. Empty
    // text still gives one empty part at position 0, and spaces are kept.
    for (std::int32_t p = 0;; ++p) {
        const std::size_t comma = text.find(',', from);
        adorderhandler.add_data(order, text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), p);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void ReaderXMLController::add_icon_inList() {
    // Both lists start empty, so they hold entries of the current stage only.
    AdIDs::Iconlist.clear();
    AdIDs::FullInst_list.clear();
    const auto all = entries();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& entry = *all[i];
        const std::string package = Get_package(entry, ".");
        // Leaves out unset entries, which have no package name, and apps the device already has.
        if (package.empty() || isapppresent(package)) continue;
        // An entry becomes a cache file name and a store address: only plain package
        // names and web addresses pass.
        if (!house_ads::isSafePackageName(package) || !isWebAddress(entry)) {
            runtime().log().write("house ad entry skipped: not a web address with a plain package name");
            continue;
        }
        if (i <= 10) AdIDs::Iconlist.push_back(entry);  // the ten icons and full-screen A
        else AdIDs::FullInst_list.push_back(entry);
    }
}

void ReaderXMLController::parsing_done() {
    try {
        // Asked once, so that all branches below decide on the same answer.
        const bool reachable = isNetConnected();
        if (reachable && type_xml == XMLType::local) {
            // The stage moves on before the routine starts, since get_onlineXmlPath reads it to
            // choose between file and web addresses.
            type_xml = XMLType::Acount;
            runtime().log().write("localcomplete");
            startRoutine(get_onlineXmlPath(Account_UR), "get_onlineXmlPath");
        } else if (reachable && type_xml == XMLType::Acount) {
            type_xml = XMLType::Global;
            runtime().log().write("Accountcomplete");
            startRoutine(get_onlineXmlPath(Game_UR), "get_onlineXmlPath");
        } else if (reachable) {
            AdIDs::is_ParsingDone = true;
            if (GameObject* player = runtime().findWithTag("Player"))
                if (auto* splash = player->getComponent<StartImagecontroller>()) splash->On_NativeBanRun();
            // create is true only for the call that made the copy, so the icon loader below is not
            // instantiated when another path made the ad caller first.
            if (!is_Available_adscallerobj && AdsCallerGuard::create(runtime(), AdsCaller.get())) {
                is_Available_adscallerobj = true;
                runtime().log().write("globalcomplete");
                if (AdIDs::checkAdIcon || !AdIDs::Ads_Off) {
                    runtime().log().write("adiconloader");
                    if (const GameObject* loader = AdIcon_Loader.get()) runtime().instantiate(*loader);
                }
            }
            destroySelf();
        } else if (type_xml == XMLType::local) {
            // Offline after the packaged file: the ad caller is made with the packaged values
            // alone.
            AdIDs::is_ParsingDone = false;
            if (!is_Available_adscallerobj) {
                is_Available_adscallerobj = true;
                AdsCallerGuard::create(runtime(), AdsCaller.get());
            }
            destroySelf();
        } else {
            AdIDs::is_ParsingDone = false;
            destroySelf();
        }
    } catch (const std::exception& e) {
        runtime().log().write(std::string("ex-") + e.what());
    }
}

bool ReaderXMLController::isNetConnected() const {
    const Device* d = runtime().service<Device>();
    // Without a device service the answer is offline, which ends the chain after the packaged
    // file.
    return d && d->isNetworkReachable();
}

std::string ReaderXMLController::Get_package(const std::string& text, const std::string& endkey) const {
    return house_ads::Get_package(text, endkey);
}

bool ReaderXMLController::isapppresent(const std::string& package) const {
    // Off Android no app counts as installed, so add_icon_inList drops no entry for that reason.
    if (!onAndroid(runtime())) return false;
    const Device* d = runtime().service<Device>();
    return d && d->isPackageInstalled(package);
}

void ReaderXMLController::start_adscallerobj() { AdsCallerGuard::create(runtime(), AdsCaller.get()); }

void ReaderXMLController::destroySelf() {
    if (hasObject()) runtime().destroy(gameObject());
}

}  // namespace orrin
