#pragma once

// Internal to the model's readers: included by their .cpp files only, so pugixml stays out of
// the headers the screens and the server include.

#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

namespace tabby {

// A value the reader cannot take (a number that is not one). Readers catch it where the rule
// says what survives: the entry, or the table read so far.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Helpers of the table and login-section readers.
class XmlFields {
public:
    // Text of a child element; "" when missing.
    static std::string text(const pugi::xml_node& node, const char* child);
    // Text of an attribute; "" when missing.
    static std::string attr(const pugi::xml_node& node, const char* name);

    // Whole number of a text: "" gives 0; anything that is not a number throws FieldError,
    // naming the field.
    static int toInt(const std::string& text, const char* field);
    static double toReal(const std::string& text, const char* field);
    // The same, with "" and non-numbers giving 0 without complaint.
    static int toIntOr0(const std::string& text);
    static double toRealOr0(const std::string& text);

    static int childInt(const pugi::xml_node& node, const char* child) { return toInt(text(node, child), child); }
    static int attrInt(const pugi::xml_node& node, const char* name) { return toInt(attr(node, name), name); }
    static double attrReal(const pugi::xml_node& node, const char* name) { return toReal(attr(node, name), name); }
};

} // namespace tabby
