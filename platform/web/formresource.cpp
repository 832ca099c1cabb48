#include "formresource.h"

namespace {

// Set before any resource registers itself, whatever order the program's parts start in.
constinit const FormResource* First = nullptr;

} // namespace

FormResource::FormResource(std::string_view path, std::string_view text)
    : path_(path)
    , text_(text)
    , next_(First)
{
    First = this;
}

const FormResource* FormResource::Find(std::string_view path)
{
    for (const FormResource* resource = First; resource; resource = resource->next_) {
        if (resource->path_ == path)
            return resource;
    }
    return nullptr;
}
