/*
 * Parses UTF-8 text with pugixml and converts the tree below its root into nested XmlElement
 * values, throwing XmlError when there is nothing usable.
 */
#include "engine/net/pugi_xml_reader.h"

#include <pugixml.hpp>

namespace orrin {

namespace {

XmlElement convert(const pugi::xml_node& node) {
    XmlElement e{node.name(), {}, {}};
    for (const pugi::xml_attribute& a : node.attributes()) e.attributes.emplace_back(a.name(), a.value());
    // Only element children are followed, so text and comments are left out. The recursion goes as
    // deep as the document is nested.
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) e.children.push_back(convert(child));
    return e;
}

}  // namespace

XmlElement PugiXmlReader::parse(const std::string& text) const {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw XmlError(std::string("malformed XML: ") + result.description() + " at offset " +
                                std::to_string(result.offset));
    const pugi::xml_node root = doc.document_element();
    if (!root) throw XmlError("XML without a root element");
    return convert(root);
}

}  // namespace orrin
