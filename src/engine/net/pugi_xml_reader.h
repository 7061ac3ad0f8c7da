#pragma once
// XmlReader on pugixml.
#include "platform/xml.h"

namespace orrin {

class PugiXmlReader : public XmlReader {
public:
    // Elements nested deeper than this (the root is depth 1) make the document an
    // XmlError: the configuration files need two levels, and a deep tree is an attack.
    static constexpr int kMaxDepth = 256;

    XmlElement parse(const std::string& text) const override;
};

}  // namespace orrin
