#pragma once
// The ad configuration reader: up to three encrypted XML files (the packaged one, an
// account-level and a game-level file the first one names) applied in turn to AdIDs
// and the order table; then it creates the ad caller and the house-ad loader and
// destroys its own object. Kept across scene loads until then.
#include <array>
#include <cstdint>
#include <string>

#include "ads/ad_ids.h"
#include "platform/component.h"
#include "platform/xml.h"

namespace orrin {

enum class XMLType { local = 0, Acount = 1, Global = 2 };

class ReaderXMLController : public Component {
public:
    Ref<GameObject> AdsCaller;      // template of the ad-caller object
    Ref<GameObject> AdIcon_Loader;  // template of the house-ad loader
    std::string xmlpath;
    std::string encryption_password;  // from the ad settings; never logged
    XMLType type_xml = XMLType::local;
    XmlElement xmlObj;
    bool is_Available_adscallerobj = false;
    std::string Fullscreen_AdA, Fullscreen_AdB, Fullscreen_AdC, Fullscreen_AdD, Fullscreen_AdE, Fullscreen_AdF;
    std::string ICON_AdA, ICON_AdB, ICON_AdC, ICON_AdD, ICON_AdE, ICON_AdF, ICON_AdG, ICON_AdH, ICON_AdI, ICON_AdJ;
    std::string Game_UR, Account_UR;
    bool checkAdmob = false;

    static inline Ref<ReaderXMLController> instance;
    static inline AdOrderHandler adorderhandler;

    void awake() override;
    void start() override;

    Routine get_onlineXmlPath(std::string path);
    void get_localXmlPath(const std::string& path);
    void Parsing_Xml(const std::string& text);
    void getAdValues();
    void add_adorderHandler(std::int32_t order, const std::string& text);
    void add_icon_inList();
    void parsing_done();
    bool isNetConnected() const;
    std::string Get_package(const std::string& text, const std::string& endkey) const;
    bool isapppresent(const std::string& package) const;
    void start_adscallerobj();

    // The t-rule and the f-rule of flag values.
    static bool tRule(const std::string& value);
    static bool fRule(const std::string& value);
    // Applies one "ADDIDs" element of the current stage (the three attribute groups).
    void applyElement(const XmlElement& e);

    // The reader's copies of the sixteen house-ad entries: icons A..J, then full-screen A..F.
    std::array<std::string*, 16> entries();

private:
    void destroySelf();
};

}  // namespace orrin
