#pragma once

#include <string_view>

// A form resource built into the program (platform_add_form writes one of these for each, with
// the resource's text): found by its path, as a file would be, but read from memory, so that the
// page needs no file system.
class FormResource {
public:
    // Registers the resource for the program's whole run; made at start-up, before main().
    FormResource(std::string_view path, std::string_view text);
    FormResource(const FormResource&) = delete;
    FormResource& operator=(const FormResource&) = delete;

    // The resource built in under this path, or null.
    static const FormResource* Find(std::string_view path);

    std::string_view Text() const { return text_; }

private:
    std::string_view path_;
    std::string_view text_;
    const FormResource* next_;
};
