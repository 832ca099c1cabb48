#include "formfile.h"

#include "messages.h"

#include <expat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace {

// The elements of a document as expat hands them over, each with its attributes, its character
// data and its children: the path from the root to the element being read is on the stack.
struct XmlReader {
    XmlElement root;
    // Points into the tree under root. An element gains children only while it is on top, so a
    // children container that moves its items as it grows moves none that is still on the stack.
    std::vector<XmlElement*> open;

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto& reader = *static_cast<XmlReader*>(data);
        XmlElement* element = &reader.root;
        // Only the document's root finds the stack empty: in <a><b/></a>, a fills root and b
        // becomes its first child.
        if (!reader.open.empty())
            element = &reader.open.back()->children.emplace_back();
        element->name = name;
        // Names and values alternate in one array that ends with null, hence the step of two.
        for (const XML_Char** attribute = attributes; *attribute; attribute += 2)
            element->attributes.emplace_back(attribute[0], attribute[1]);
        reader.open.push_back(element);
    }

    static void End(void* data, const XML_Char*)
    {
        static_cast<XmlReader*>(data)->open.pop_back();
    }

    static void Characters(void* data, const XML_Char* text, int length)
    {
        auto& reader = *static_cast<XmlReader*>(data);
        // Appended, since expat may hand over one run of text in several pieces.
        reader.open.back()->text.append(text, static_cast<std::size_t>(length));
    }
};

// The line expat stopped at. Expat 2.9 deprecates the call that returns it as XML_Size, which
// wraps around on 32-bit machines, for one that returns it in 64 bits; the older expat of Debian
// 12 has only the first.
std::uint64_t CurrentLine(XML_Parser parser)
{
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 9)
    return XML_GetCurrentLineNumber64(parser);
#else
    return XML_GetCurrentLineNumber(parser);
#endif
}

} // namespace

FormDesign ReadFormFile(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        ThrowCannotOpen(path, std::strerror(errno));
    const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        throw std::bad_alloc();
    XmlReader reader;
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), XmlReader::Start, XmlReader::End);
    XML_SetCharacterDataHandler(parser.get(), XmlReader::Characters);
    if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR) {
        ThrowCannotLoad(path, messages::AtLine{.line = std::to_string(CurrentLine(parser.get())),
                                               .reason = XML_ErrorString(XML_GetErrorCode(parser.get()))}
                                  .Text());
    }
    return ReadFormDesign(reader.root, path);
}

