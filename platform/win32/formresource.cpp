#include "formresource.h"

#include "messages.h"
#include "object.h"
#include "resourcestream.h"
#include "systemlibrary.h"

#include <windows.h>
#include <xmllite.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

namespace {

struct ReleaseInterface {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using InterfacePtr = std::unique_ptr<Interface, ReleaseInterface>;

// The system's text for an error code, or the code itself where the system has none (XmlLite's
// parse errors have no text of their own).
std::string ErrorText(DWORD code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = buffer ? Utf8({buffer, length}) : std::string();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty()) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
        text = messages::ErrorCode{.code = hex}.Text();
    }
    return text;
}

// One document read with XmlLite into the neutral element tree; any failure says the line.
class XmlReading {
public:
    XmlReading(IXmlReader& reader, std::string_view resource)
        : reader_(reader)
        , resource_(resource)
    {
    }

    // The document's root element and everything inside it.
    XmlElement Root()
    {
        XmlNodeType type = XmlNodeType_None;
        while (Next(type)) {
            if (type == XmlNodeType_Element)
                return Element();
        }
        Fail(messages::NoElement{}.Text());
    }

private:
    // The element the reader stands on, with its attributes, text and children.
    XmlElement Element()
    {
        XmlElement element;
        element.name = Name();
        const bool empty = reader_.IsEmptyElement();
        for (HRESULT result = reader_.MoveToFirstAttribute(); result == S_OK; result = reader_.MoveToNextAttribute()) {
            std::string name = Name();
            element.attributes.emplace_back(std::move(name), Value());
        }
        reader_.MoveToElement();
        if (empty)
            return element;

        XmlNodeType type = XmlNodeType_None;
        while (Next(type)) {
            switch (type) {
            case XmlNodeType_Element:
                element.children.push_back(Element());
                break;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
            case XmlNodeType_Whitespace:
                element.text += Value();
                break;
            case XmlNodeType_EndElement:
                return element;
            default:
                break;
            }
        }
        Fail(messages::EndsInsideElement{.element = element.name}.Text());
    }

    // Moves to the next node; false at the end of the document.
    bool Next(XmlNodeType& type)
    {
        const HRESULT result = reader_.Read(&type);
        if (FAILED(result))
            Fail(ErrorText(static_cast<DWORD>(result)));
        return result == S_OK;
    }

    std::string Name()
    {
        const wchar_t* name = nullptr;
        UINT length = 0;
        reader_.GetLocalName(&name, &length);
        return Utf8({name, length});
    }

    std::string Value()
    {
        const wchar_t* value = nullptr;
        UINT length = 0;
        reader_.GetValue(&value, &length);
        return Utf8({value, length});
    }

    [[noreturn]] void Fail(const std::string& reason)
    {
        UINT line = 0;
        reader_.GetLineNumber(&line);
        ThrowCannotLoad(resource_, messages::AtLine{.line = std::to_string(line), .reason = reason}.Text());
    }

    IXmlReader& reader_;
    std::string_view resource_;
};

} // namespace

FormDesign LoadFormDesign(const std::string& resourceName)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(program, Utf16(resourceName).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA, in its UTF-16 form */);
    HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        ThrowCannotOpen(resourceName, ErrorText(GetLastError()));

    // Loaded from the system folder, not imported: xmllite is no KnownDLL, so Windows would look
    // for an imported one in the program's folder first.
    static DWORD loadError = 0;
    static const auto createXmlReader = [] {
        const auto found = SystemFunction<decltype(CreateXmlReader)>(LoadSystemLibrary(L"xmllite.dll"), "CreateXmlReader");
        loadError = found ? 0 : GetLastError();
        return found;
    }();
    if (!createXmlReader)
        ThrowCannotLoad(resourceName, ErrorText(loadError));

    InterfacePtr<IStream> stream(ResourceStream::Create(bytes, SizeofResource(program, found)));
    IXmlReader* reader = nullptr;
    HRESULT result = createXmlReader(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr);
    InterfacePtr<IXmlReader> owned(reader);
    if (SUCCEEDED(result))
        result = reader->SetInput(stream.get());
    if (FAILED(result))
        ThrowCannotLoad(resourceName, ErrorText(static_cast<DWORD>(result)));
    return ReadFormDesign(XmlReading(*reader, resourceName).Root(), resourceName);
}
