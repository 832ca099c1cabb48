#pragma once

#include <string>
#include <utility>

// What the objects of a back end hold whose toolkit has no object model to name them: the name
// the form resource gives the object. An object is never copied, as it owns what shows it.
class NamedObject {
public:
    NamedObject(const NamedObject&) = delete;
    NamedObject& operator=(const NamedObject&) = delete;

    const std::string& Name() const { return name_; }

protected:
    explicit NamedObject(std::string name)
        : name_(std::move(name))
    {
    }
    // Objects are deleted as what they are (the back end's TObject), never as this.
    ~NamedObject() = default;

private:
    std::string name_;
};
