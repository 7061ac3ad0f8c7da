#include "platform/json_text.h"

namespace orrin::json_text {

namespace {

using nlohmann::json;

constexpr std::size_t kMessageChars = 200;  // a parse error quotes the token it stopped at

struct TooDeep {};

std::string cut(std::string text, std::size_t maxChars) {
    if (text.size() <= maxChars) return text;
    text.resize(maxChars > 3 ? maxChars - 3 : 0);
    // Not in the middle of a UTF-8 character: drop a last one the cut left incomplete.
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
        const auto first = static_cast<unsigned char>(text[lead - 1]);
        const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (text.size() - (lead - 1) < length) text.resize(lead - 1);
    }
    return text + "...";
}

std::string quoted(const std::string& s, std::size_t room) {
    return json(cut(s, room + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends the value until `out` holds more than `room` characters; the caller cuts.
void write(const json& v, std::string& out, std::size_t room) {
    if (out.size() > room) return;
    switch (v.type()) {
        case json::value_t::object: {
            out += '{';
            for (auto it = v.begin(); it != v.end() && out.size() <= room; ++it) {
                if (it != v.begin()) out += ',';
                out += quoted(it.key(), room - std::min(room, out.size()));
                out += ':';
                write(it.value(), out, room);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            for (auto it = v.begin(); it != v.end() && out.size() <= room; ++it) {
                if (it != v.begin()) out += ',';
                write(*it, out, room);
            }
            out += ']';
            break;
        }
        case json::value_t::string:
            out += quoted(v.get_ref<const std::string&>(), room - std::min(room, out.size()));
            break;
        default:
            out += v.dump();
            break;
    }
}

}  // namespace

std::optional<json> tryParse(std::string_view text, std::string& error, int maxDepth) {
    // The callback sees each array and object open with the number of those around it,
    // before anything is built inside it.
    const json::parser_callback_t refuseDeep = [maxDepth](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), refuseDeep);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels of lists and objects";
    } catch (const json::exception& e) {
        error = cut(std::string("not valid JSON: ") + e.what(), kMessageChars);
    }
    return std::nullopt;
}

json parse(std::string_view text, int maxDepth) {
    std::string error;
    std::optional<json> value = tryParse(text, error, maxDepth);
    if (!value) throw Error(error);
    return std::move(*value);
}

std::string shown(const json& value, std::size_t maxChars) {
    std::string out;
    write(value, out, maxChars);
    return cut(std::move(out), maxChars);
}

}  // namespace orrin::json_text
