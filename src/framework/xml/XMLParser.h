// Turns XML text into a tree of elements, which it owns.
#pragma once

#include <string_view>
#include <vector>

#include <pugixml.hpp>

// A handle into a parser's tree, false when it names no element. Its attributes can be written.
using XMLElement = pugi::xml_node;
using XMLNodeList = std::vector<XMLElement>;

class XMLParser {
public:
    // Replaces the tree. Throws FormatError when the text is not well formed.
    void Parse(std::string_view text);
    XMLElement Root() const { return document.document_element(); }

private:
    pugi::xml_document document;
};
