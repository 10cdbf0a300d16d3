/*
 * Turns form fields into typed values and throws a Refusal at the first malformed one. The list
 * readers share one path: parseJson limits and parses the field, the reader checks for an array
 * within its length limit, and shortText checks each text before it enters the result. A caller
 * therefore gets a complete list or an exception, never part of a list. Nothing is stored here.
 */
#include "server/scripts/CatFields.h"

#include "server/core/Form.h"
#include "server/core/Refusal.h"
#include "server/core/ServerClock.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

const double COLOR_LIMIT = 1e9;
const std::size_t JSON_BYTES = 64 * 1024;

nlohmann::json parseJson(const Form& form, const std::string& name) {
    std::string text = form.raw(name, JSON_BYTES);
    // With exceptions switched off, parse marks bad text as discarded instead of throwing, so the
    // caller sees a Refusal and not a library exception.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        throw Refusal(Refusal::BAD_REQUEST, "field " + name + ": not JSON");
    }
    return value;
}

std::string shortText(const nlohmann::json& value, const std::string& what, std::size_t max) {
    if (!value.is_string()) {
        throw Refusal(Refusal::BAD_REQUEST, what + ": not a text");
    }
    std::string text = value.get<std::string>();
    // The limit counts bytes, not characters: a Chinese character usually takes three.
    if (text.size() > max || !isValidUtf8(text)) {
        throw Refusal(Refusal::BAD_REQUEST, what + ": too long or not UTF-8");
    }
    return text;
}

} // namespace

// The values are placed by position, so their order must stay that of the members of Colors.
Colors CatFields::colors(const Form& form) {
    return {form.real("color_red", COLOR_LIMIT),    form.real("color_pink", COLOR_LIMIT),
            form.real("color_orange", COLOR_LIMIT), form.real("color_yellow", COLOR_LIMIT),
            form.real("color_green", COLOR_LIMIT),  form.real("color_black", COLOR_LIMIT),
            form.real("color_blue", COLOR_LIMIT),   form.real("color_purple", COLOR_LIMIT)};
}

std::map<std::string, std::int64_t> CatFields::videos(const Form& form) {
    nlohmann::json list = parseJson(form, "videos");
    if (!list.is_array() || list.size() > 64) {
        throw Refusal(Refusal::BAD_REQUEST, "videos: not a list");
    }
    std::map<std::string, std::int64_t> out;
    for (const nlohmann::json& entry : list) {
        // Each key is tested before it is read, because operator[] on a const object must not be
        // used with a missing key.
        if (!entry.is_object() || !entry.contains("key") || !entry.contains("value") ||
            !entry["value"].is_number_integer()) {
            throw Refusal(Refusal::BAD_REQUEST, "videos: entry without key and integer value");
        }
        std::string key = shortText(entry["key"], "videos key", 64);
        std::int64_t value = entry["value"].get<std::int64_t>();
        // emplace reports false for a key already present, so a repeated key refuses the whole
        // list and neither value wins silently. Both limits themselves are accepted.
        if (value < -1000000 || value > 1000000 || !out.emplace(key, value).second) {
            throw Refusal(Refusal::BAD_REQUEST, "videos: value out of range or key given twice");
        }
    }
    return out;
}

std::vector<LitterRecord> CatFields::litters(const Form& form, std::int64_t room, const std::string& secret,
                                             const std::string& pid) {
    nlohmann::json list = parseJson(form, "litters");
    std::vector<LitterRecord> out;
    // A JSON null counts as an empty list here; the other lists in this file refuse it.
    if (list.is_null()) {
        return out;
    }
    if (!list.is_array() || list.size() > 256) {
        throw Refusal(Refusal::BAD_REQUEST, "litters: not a list");
    }
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) {
            throw Refusal(Refusal::BAD_REQUEST, "litters: entry is not an object");
        }
        LitterRecord litter;
        litter.room = room;
        // A missing key turns into null, which shortText refuses, so litterType and litterId are
        // both required.
        litter.type = shortText(entry.value("litterType", nlohmann::json()), "litterType", 16);
        litter.id = shortText(entry.value("litterId", nlohmann::json()), "litterId", 16);
        std::string owner = entry.contains("fbid") && !entry["fbid"].is_null()
                                ? shortText(entry["fbid"], "litter fbid", 128)
                                : std::string();
        // The device's own secret is replaced by the public pid before the test for "guest", so
        // the secret is not stored with the litter and does not trip that test. A missing or null
        // fbid gives an empty owner.
        litter.owner = owner == secret ? pid : owner;
        if (litter.owner.rfind("guest", 0) == 0) {
            // Another device's account id has no business here; keep no copy of it.
            throw Refusal(Refusal::REFUSED, "litter of an unknown account");
        }
        // The time is optional: without it createTime keeps its default. When given, it must be a
        // text of at most 14 bytes that parseStamp can read.
        const nlohmann::json& time = entry.value("createTime", nlohmann::json());
        if (!time.is_null()) {
            litter.createTime = shortText(time, "createTime", 14);
            if (!ServerClock::parseStamp(litter.createTime)) {
                throw Refusal(Refusal::BAD_REQUEST, "litters: createTime is not a time");
            }
        }
        out.push_back(std::move(litter));
    }
    return out;
}

// Keeps the keys in the order sent, repeated ones included; an empty list is allowed.
std::vector<std::string> CatFields::clicked(const Form& form) {
    nlohmann::json list = parseJson(form, "clicked");
    if (!list.is_array() || list.size() > 256) {
        throw Refusal(Refusal::BAD_REQUEST, "clicked: not a list");
    }
    std::vector<std::string> out;
    for (const nlohmann::json& entry : list) {
        out.push_back(shortText(entry, "clicked key", 32));
    }
    return out;
}

std::vector<CatFields::ComposeItem> CatFields::composeItems(const Form& form) {
    nlohmann::json list = parseJson(form, "items");
    if (!list.is_array() || list.empty() || list.size() > 16) {
        throw Refusal(Refusal::BAD_REQUEST, "items: not a list");
    }
    std::vector<ComposeItem> out;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object() || !entry.contains("cnt") || !entry["cnt"].is_number_integer()) {
            throw Refusal(Refusal::BAD_REQUEST, "items: entry without an integer cnt");
        }
        std::string flag = shortText(entry.value("isComponent", nlohmann::json()), "isComponent", 8);
        // The spelling "fasle" is the one accepted, and "false" is refused. Below, "fasle" sets
        // isComponent to true and "true" sets it to false.
        if (flag != "true" && flag != "fasle") {
            throw Refusal(Refusal::BAD_REQUEST, "items: isComponent is neither true nor fasle");
        }
        out.push_back({flag == "fasle", shortText(entry.value("type", nlohmann::json()), "type", 4),
                       shortText(entry.value("id", nlohmann::json()), "id", 16), entry["cnt"].get<std::int64_t>()});
    }
    return out;
}

} // namespace server
