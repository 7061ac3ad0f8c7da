#include "engine/net/pugi_xml_reader.h"

#include <pugixml.hpp>

#include <vector>

namespace orrin {

namespace {

XmlElement shallow(const pugi::xml_node& node) {
    XmlElement e{node.name(), {}, {}};
    for (const pugi::xml_attribute& a : node.attributes()) e.attributes.emplace_back(a.name(), a.value());
    return e;
}

// A work list instead of recursion, and a depth limit: a hostile document of tens of
// thousands of nested elements must not exhaust the stack (nor would the tree's own
// destructor survive one). Each element's children are all added before any of them
// is visited, so the pointers kept in the work list stay valid.
XmlElement convert(const pugi::xml_node& root) {
    XmlElement out = shallow(root);
    struct Pending {
        pugi::xml_node node;
        XmlElement* into;
        int depth;
    };
    std::vector<Pending> work{{root, &out, 1}};
    while (!work.empty()) {
        const Pending p = work.back();
        work.pop_back();
        std::size_t count = 0;
        for (const pugi::xml_node& child : p.node.children())
            if (child.type() == pugi::node_element) ++count;
        if (count == 0) continue;
        if (p.depth >= PugiXmlReader::kMaxDepth)
            throw XmlError("XML nested deeper than " + std::to_string(PugiXmlReader::kMaxDepth) + " elements");
        p.into->children.reserve(count);
        for (const pugi::xml_node& child : p.node.children())
            if (child.type() == pugi::node_element) p.into->children.push_back(shallow(child));
        std::size_t i = 0;
        for (const pugi::xml_node& child : p.node.children())
            if (child.type() == pugi::node_element) work.push_back({child, &p.into->children[i++], p.depth + 1});
    }
    return out;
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
