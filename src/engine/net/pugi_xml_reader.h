#pragma once
// XmlReader on pugixml.
#include "platform/xml.h"

namespace orrin {

class PugiXmlReader : public XmlReader {
public:
    XmlElement parse(const std::string& text) const override;
};

}  // namespace orrin
