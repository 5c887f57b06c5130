#pragma once
// The members of a JSON object's text, each value parsed on its own: a value the parser refuses (a
// number beyond a double, 1e400) costs that member only, not the whole object, which is what a file of
// flat settings wants. The structure (braces, keys, colons, commas, strings and nesting) is found here;
// keys and values are parsed by nlohmann-json.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonMember {
    std::string key;                      // as written when it does not parse
    std::optional<nlohmann::json> value;  // none when the key or the value does not parse, and for an
                                          // object or an array (not parsed at all)
};

// The members in order (a key given twice is there twice), or none when `text` is not one JSON object
// (nothing but white space around it; a NUL ends the text, as nlohmann-json reads one).
std::optional<std::vector<JsonMember>> ReadJsonMembers(std::string_view text);

}  // namespace engine
