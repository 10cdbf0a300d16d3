#pragma once

#include <string>
#include <string_view>

namespace util {

// TulaParameter: the location kinds a file is named by, and the root folder (or web address)
// each kind stands for on this device. The application sets the roots at start-up from its
// device facts; tests point them at temporary folders.
class TulaParameter {
public:
    static constexpr std::string_view FILE_TYPE_APP = "application"; // read-only assets
    static constexpr std::string_view FILE_TYPE_STORAGE = "storage"; // private, writable
    static constexpr std::string_view FILE_TYPE_Doc = "document";    // the user's documents
    static constexpr std::string_view FILE_TYPE_HTTP = "http";       // a web address

    // Sets the root of a kind; unknown kinds are ignored (logged).
    static void setRoot(std::string_view kind, std::string root);
    // The root of a kind, or the empty text for an unknown kind.
    static std::string root(std::string_view kind);
    static bool isKnownKind(std::string_view kind);
    // Only the private storage and the documents folder may be written.
    static bool isWritable(std::string_view kind);

    // The file that a kind, a folder path and a file name (either may be empty) name: a local
    // path for the folder kinds, an address for "http". Gives the empty text (and logs) for an
    // unknown kind, or when the folder or name would climb out of the root ("..", absolute).
    static std::string resolve(std::string_view kind, std::string_view folder, std::string_view fileName);
};

} // namespace util
