/*
 * Loads text as UTF-8 into the owned document and turns pugixml's error result into an exception.
 */
#include "framework/xml/XMLParser.h"

#include "engine/base/Format.h"

void XMLParser::Parse(std::string_view text) {
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result) return;
    // A failed load can leave a partial tree, which Root() would otherwise hand out.
    document.reset();
    throw Engine::FormatError(Engine::Format("malformed XML at byte {0}: {1}", result.offset, result.description()));
}
