#include "formfile.h"
#include "formmarkup.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

// formlayout [--page] FORM OUTPUT: writes the layout of the form resource FORM, as the form rules
// read it, to OUTPUT as JSON, for the tests and scripts that cannot read a form themselves (shell,
// browser). Every place and size there comes from the resource, so a component moved in the form
// moves there too; each component carries its kind's answers (TraitsOf), so that no script tells
// kinds apart by their names. With --page it also holds, under "page", what a web page draws the
// form with (formmarkup.h): its title, markup and style rules, which page.py writes into the page.
// It reads the form as formfile.h does, with no toolkit, so that any host's compiler builds it.

namespace {

// The layout's JSON keeps its members in the order written, as people read it.
using Json = nlohmann::ordered_json;

Json ToJson(const DesignRect& rect)
{
    return {{"left", rect.left}, {"top", rect.top}, {"width", rect.width}, {"height", rect.height}};
}

Json ToJson(const DesignFont& font)
{
    return {{"family", font.family}, {"pixelHeight", font.pixelHeight}, {"bold", font.bold}};
}

std::string LayoutJson(const FormDesign& design, bool page)
{
    Json components = Json::array();
    for (const ComponentDesign& component : design.components) {
        // What the component's kind answers, for scripts that must not tell kinds by their names.
        const ComponentTraits& traits = TraitsOf(component.componentClass);
        components.push_back({{"class", ComponentClassName(component.componentClass)},
                              {"name", component.name},
                              {"clicked", traits.clicked},
                              {"tabStop", traits.tabStop},
                              {"label", traits.label},
                              {"keepsDesignedSize", traits.keepsDesignedSize},
                              {"bounds", ToJson(component.bounds)},
                              {"font", ToJson(component.font)},
                              {"caption", component.caption},
                              {"onClick", component.onClick}});
    }
    Json layout = {{"class", design.className},
                   {"name", design.name},
                   {"caption", design.caption},
                   {"bounds", ToJson(design.bounds)},
                   {"font", ToJson(design.font)},
                   {"components", components},
                   {"tabOrder", design.tabOrder}};
    if (page)
        layout["page"] = {{"title", FormTitle(design)}, {"markup", FormMarkup(design)}, {"style", FormStyleSheet(design)}};
    return layout.dump(4) + "\n";
}

// Written whole or not at all: a build stopped halfway leaves no file that looks up to date.
void Write(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".new";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        if (!output.write(text.data(), static_cast<std::streamsize>(text.size())) || !output.flush())
            throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        throw std::runtime_error("cannot write " + path + ": " + error.message());
}

} // namespace

int main(int argc, char* argv[])
{
    const bool page = argc == 4 && std::string_view(argv[1]) == "--page";
    if (argc != 3 && !page) {
        std::fprintf(stderr, "usage: formlayout [--page] FORM OUTPUT\n");
        return 2;
    }
    try {
        Write(argv[page ? 3 : 2], LayoutJson(ReadFormFile(argv[page ? 2 : 1]), page));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "formlayout: %s\n", error.what());
        return 1;
    }
    return 0;
}
