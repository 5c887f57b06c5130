#include "engine/JsonMembers.h"

namespace engine {
namespace {

// Walks the text once; every Skip leaves `at` just past what it took, or returns false.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool Peek(char c) {
        SkipSpace();
        return at_ < text_.size() && text_[at_] == c;
    }
    bool AtEnd() {
        SkipSpace();
        return at_ == text_.size();
    }
    // A string with its quotes; escapes are only stepped over (the parser judges them).
    std::optional<std::string_view> String() {
        SkipSpace();
        const size_t start = at_;
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == '\\') {
                ++at_;
            } else if (text_[at_] == '"') {
                ++at_;
                return text_.substr(start, at_ - start);
            }
        }
        return std::nullopt;
    }
    // One value of any kind, as text: a string, a balanced object or array, or a bare word or number.
    std::optional<std::string_view> Value() {
        SkipSpace();
        const size_t start = at_;
        if (at_ >= text_.size()) return std::nullopt;
        if (text_[at_] == '"') return String();
        if (text_[at_] == '{' || text_[at_] == '[') {
            int depth = 0;
            while (at_ < text_.size()) {
                const char c = text_[at_];
                if (c == '"') {
                    if (!String()) return std::nullopt;
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++at_;
                if (depth == 0) return text_.substr(start, at_ - start);
            }
            return std::nullopt;
        }
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ' ' &&
               text_[at_] != '\t' && text_[at_] != '\n' && text_[at_] != '\r')
            ++at_;
        if (at_ == start) return std::nullopt;
        return text_.substr(start, at_ - start);
    }

  private:
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<JsonMember>> ReadJsonMembers(std::string_view text) {
    // The text ends at its first NUL, as the JSON parser reads one.
    Scanner scan(text.substr(0, text.find('\0')));
    std::vector<JsonMember> members;
    if (!scan.Take('{')) return std::nullopt;
    if (!scan.Take('}')) {
        do {
            const std::optional<std::string_view> key = scan.String();
            if (!key || !scan.Take(':')) return std::nullopt;
            const std::optional<std::string_view> value = scan.Value();
            if (!value) return std::nullopt;
            const nlohmann::json parsedKey = nlohmann::json::parse(*key, nullptr, false);
            JsonMember member{parsedKey.is_string() ? parsedKey.get<std::string>() : std::string(*key), {}};
            // An object or an array is a value of no flat setting: left unparsed, however deep it nests.
            if (parsedKey.is_string() && value->front() != '{' && value->front() != '[')
                if (nlohmann::json parsed = nlohmann::json::parse(*value, nullptr, false);
                    !parsed.is_discarded())
                    member.value = std::move(parsed);
            members.push_back(std::move(member));
        } while (scan.Take(','));
        if (!scan.Take('}')) return std::nullopt;
    }
    if (!scan.AtEnd()) return std::nullopt;
    return members;
}

}  // namespace engine
