// The ad configuration path: Base64 -> decrypt -> XML -> the attribute rules of every
// stage. Random text is rarely a sound envelope, so the XML and the rules also get the
// input as plain text. Refusals (CipherError, XmlError) are the expected outcome;
// anything else that escapes, and every crash, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/ad_run_state.h"
#include "ads/reader_xml_controller.h"
#include "engine/crypto/string_cipher.h"
#include "engine/net/pugi_xml_reader.h"
#include "platform/ad_settings.h"
#include "platform/runtime.h"

namespace {

void applyEveryStage(const orrin::XmlElement& root) {
    using namespace orrin;
    Runtime rt;
    for (XMLType stage : {XMLType::local, XMLType::Acount, XMLType::Global}) {
        ads::resetRunState();
        auto& reader = rt.createDetached<ReaderXMLController>();
        reader.type_xml = stage;
        for (const XmlElement& e : root.children)
            if (e.name == "ADDIDs") reader.applyElement(e);
    }
    ads::resetRunState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const orrin::StringCipher cipher;
    static const orrin::PugiXmlReader xml;
    static const std::string phrase = orrin::AdSettings{}.passPhrase;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        applyEveryStage(xml.parse(cipher.decrypt(text, phrase)));
    } catch (const orrin::CipherError&) {
    } catch (const orrin::XmlError&) {
    }
    try {
        applyEveryStage(xml.parse(text));
    } catch (const orrin::XmlError&) {
    }
    return 0;
}
