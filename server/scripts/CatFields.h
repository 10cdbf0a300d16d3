#pragma once

#include "server/storage/Records.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

class Form;

// CatFields: the readers of the value forms the saves share: the cat fields, the eight colour
// fields, and the JSON lists (videos, litters, compose items). Each throws a Refusal
// ("badRequest") for malformed input.
class CatFields {
public:
    static Colors colors(const Form& form);
    static std::map<std::string, std::int64_t> videos(const Form& form);
    // The litter list; `secret` (the device's id) is stored as `pid`, other ids as they came.
    static std::vector<LitterRecord> litters(const Form& form, std::int64_t room, const std::string& secret,
                                             const std::string& pid);
    static std::vector<std::string> clicked(const Form& form);
    struct ComposeItem {
        bool isComponent;
        std::string type, id;
        std::int64_t count;
    };
    static std::vector<ComposeItem> composeItems(const Form& form);
};

} // namespace server
