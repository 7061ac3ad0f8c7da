// The XML reader's tree: elements and attributes as written, and a depth limit that
// turns a hostile nesting into an XmlError instead of a stack overflow.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/pugi_xml_reader.h"

namespace orrin::test {
namespace {

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

TEST(PugiXmlReader, KeepsElementsAndAttributesInOrder) {
    const XmlElement root =
        PugiXmlReader().parse(R"(<c x=" a "><ADDIDs A="1" B=""/>text<!-- note --><Other><Deep k="v"/></Other></c>)");
    EXPECT_EQ(root.name, "c");
    ASSERT_NE(root.attribute("x"), nullptr);
    EXPECT_EQ(*root.attribute("x"), " a ");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "ADDIDs");
    EXPECT_EQ(root.children[0].attributes, (std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"B", ""}}));
    EXPECT_EQ(root.children[1].children.at(0).name, "Deep");
    EXPECT_EQ(*root.children[1].children.at(0).attribute("k"), "v");
}

TEST(PugiXmlReader, RefusesNestingPastTheLimit) {
    struct Case {
        int depth;
        bool accepted;
    };
    const int limit = PugiXmlReader::kMaxDepth;
    ASSERT_EQ(limit, 256);
    // 40,000 levels are about 280 KB, under the download cap: a stack overflow before.
    for (const Case& c : {Case{2, true}, Case{limit, true}, Case{limit + 1, false}, Case{40000, false}}) {
        if (c.accepted) {
            const XmlElement root = PugiXmlReader().parse(nested(c.depth));
            int depth = 1;
            for (const XmlElement* e = &root; !e->children.empty(); e = &e->children[0]) ++depth;
            EXPECT_EQ(depth, c.depth);
        } else {
            try {
                PugiXmlReader().parse(nested(c.depth));
                ADD_FAILURE() << c.depth << " levels accepted";
            } catch (const XmlError& e) {
                EXPECT_STREQ(e.what(), "XML nested deeper than 256 elements") << c.depth;
            }
        }
    }
    // Wide is fine: many siblings at a shallow depth.
    std::string wide = "<r>";
    for (int i = 0; i < 20000; ++i) wide += "<ADDIDs/>";
    EXPECT_EQ(PugiXmlReader().parse(wide + "</r>").children.size(), 20000u);
}

}  // namespace
}  // namespace orrin::test
