#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace platform {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlDocument;

// A read-only view of one element of an XmlDocument; valid while the document lives.
// A default-constructed (empty) node answers every question with nothing.
class XmlNode {
public:
    XmlNode() = default;

    bool IsEmpty() const { return node_ == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }

    std::string Name() const;
    // The concatenated text of the node's own text and CDATA children.
    std::string InnerText() const;
    std::optional<std::string> Attribute(std::string_view name) const;
    XmlNode Child(std::string_view name) const;
    std::vector<XmlNode> Children() const;                  // elements only
    std::vector<XmlNode> Children(std::string_view name) const;

    // XPath 1.0 relative to this node; throw XmlError for an invalid expression.
    XmlNode SelectNode(std::string_view xpath) const;
    std::vector<XmlNode> SelectNodes(std::string_view xpath) const;
    double EvaluateNumber(std::string_view xpath) const;
    std::string EvaluateString(std::string_view xpath) const;

private:
    friend class XmlDocument;
    explicit XmlNode(const void* node) : node_(node) {}
    pugi::xml_node Pugi() const;

    const void* node_ = nullptr; // pugi's internal node record
};

// An XML document read over pugixml.
class XmlDocument {
public:
    // Throws XmlError with the position for text that is not well-formed XML.
    static XmlDocument Parse(std::string_view text);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    XmlNode DocumentElement() const;
    // The document node itself: the context for absolute XPath expressions.
    XmlNode Root() const;

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> doc_;
};

// Evaluates an XPath 1.0 expression as a number against an empty document, e.g.
// "1 + 2 * 3", "(5 > 3) and not(0)", "floor(7 div 2)". Text that is not a number
// gives NaN; an invalid expression throws XmlError.
double XPathEvaluateNumber(std::string_view expression);

} // namespace platform
