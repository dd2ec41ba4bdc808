/*
 * Parses XML text with pugixml and answers lookups and XPath queries through small node handles.
 * Parse fills a pugi document held on the heap, and the nodes taken from it carry just a raw
 * pointer to pugi's own record. Pugi() turns that pointer back into a pugi node whenever a lookup
 * needs one. Expressions go through Compile, which reports a syntax error as XmlError.
 */
#include "platform/Xml.h"

#include <pugixml.hpp>

namespace platform {

namespace {

// pugixml wants a null-terminated string and a view need not be one, hence the copy.
pugi::xpath_query Compile(std::string_view xpath)
{
    try {
        return pugi::xpath_query(std::string(xpath).c_str());
    } catch (const pugi::xpath_exception& e) {
        throw XmlError("xpath: " + std::string(e.what()) + " in '" + std::string(xpath) + "'");
    }
}

} // namespace

pugi::xml_node XmlNode::Pugi() const
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node_)));
}

std::string XmlNode::Name() const { return IsEmpty() ? std::string() : Pugi().name(); }

std::string XmlNode::InnerText() const
{
    std::string text;
    if (IsEmpty())
        return text;
    // Looks at direct children only: for <a>x<b>y</b>z</a> the result is "xz", without the "y".
    for (pugi::xml_node child : Pugi().children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const
{
    if (IsEmpty())
        return std::nullopt;
    const pugi::xml_attribute a = Pugi().attribute(std::string(name).c_str());
    // A missing attribute gives nullopt, while one present with an empty value gives an empty
    // string.
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

XmlNode XmlNode::Child(std::string_view name) const
{
    if (IsEmpty())
        return {};
    // With no match pugi returns a null node, whose internal object is null, so the result is an
    // empty XmlNode.
    return XmlNode(Pugi().child(std::string(name).c_str()).internal_object());
}

std::vector<XmlNode> XmlNode::Children() const
{
    std::vector<XmlNode> out;
    if (IsEmpty())
        return out;
    for (pugi::xml_node child : Pugi().children())
        if (child.type() == pugi::node_element)
            out.push_back(XmlNode(child.internal_object()));
    return out;
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const
{
    std::vector<XmlNode> out;
    if (IsEmpty())
        return out;
    // The range keeps the name pointer, so the string must outlive the loop.
    const std::string key(name);
    for (pugi::xml_node child : Pugi().children(key.c_str()))
        out.push_back(XmlNode(child.internal_object()));
    return out;
}

XmlNode XmlNode::SelectNode(std::string_view xpath) const
{
    // Compiled before the empty check, so a bad expression throws even on an empty node.
    const pugi::xpath_query query = Compile(xpath);
    if (IsEmpty())
        return {};
    try {
        const pugi::xpath_node found = Pugi().select_node(query);
        // For an attribute match node() is null and parent() is the owning element, so
        // "//test/@name" returns the test element. SelectNodes drops such matches instead.
        pugi::xml_node node = found.node() ? found.node() : found.parent();
        return node ? XmlNode(node.internal_object()) : XmlNode();
    } catch (const pugi::xpath_exception& e) {
        // An expression that yields no node set, such as "1 + 2", compiles and fails only here.
        throw XmlError("xpath: " + std::string(e.what()));
    }
}

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath) const
{
    const pugi::xpath_query query = Compile(xpath);
    std::vector<XmlNode> out;
    if (IsEmpty())
        return out;
    try {
        for (const pugi::xpath_node& n : Pugi().select_nodes(query))
            if (n.node())
                out.push_back(XmlNode(n.node().internal_object()));
    } catch (const pugi::xpath_exception& e) {
        throw XmlError("xpath: " + std::string(e.what()));
    }
    return out;
}

double XmlNode::EvaluateNumber(std::string_view xpath) const
{
    const pugi::xpath_query query = Compile(xpath);
    // An empty node still serves as a context: "1 + 2" gives 3, and a path that matches nothing
    // gives NaN.
    return query.evaluate_number(IsEmpty() ? pugi::xml_node() : Pugi());
}

std::string XmlNode::EvaluateString(std::string_view xpath) const
{
    const pugi::xpath_query query = Compile(xpath);
    return query.evaluate_string(IsEmpty() ? pugi::xml_node() : Pugi());
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// The pugi document stays where it is on the heap, so nodes taken before a move remain valid. The
// source is left with a null doc_ and must not be queried.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
// Defined here because deleting doc_ needs the full pugi type, which the header only
// forward-declares.
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Parse(std::string_view text)
{
    XmlDocument document;
    // load_buffer parses a private copy, so text may go away once Parse returns.
    const pugi::xml_parse_result result =
        document.doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        throw XmlError("xml: " + std::string(result.description()) + " at offset " + std::to_string(result.offset));
    if (!document.doc_->document_element())
        throw XmlError("xml: no root element");
    return document;
}

XmlNode XmlDocument::DocumentElement() const { return XmlNode(doc_->document_element().internal_object()); }

XmlNode XmlDocument::Root() const { return XmlNode(doc_->internal_object()); }

double XPathEvaluateNumber(std::string_view expression)
{
    static const pugi::xml_document empty;
    return Compile(expression).evaluate_number(empty);
}

} // namespace platform
