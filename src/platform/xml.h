#pragma once
// Reading XML documents into a plain tree, a runtime service (rt.service<XmlReader>()).
// Only elements and their attributes are kept; values are exactly as written.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrin {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // document order
    std::vector<XmlElement> children;

    // The first attribute of that name, or nullptr.
    const std::string* attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
};

struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class XmlReader {
public:
    virtual ~XmlReader() = default;
    // The document's root element; throws XmlError on malformed text or on elements
    // nested deeper than a reader's limit.
    virtual XmlElement parse(const std::string& text) const = 0;
};

}  // namespace orrin
