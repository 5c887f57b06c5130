/*
 * Cuts the text into lines, skips blanks and comments, and checks each remaining name, so one bad
 * line rejects the whole list.
 */
#include "storage/FeaturedList.h"

#include "storage/FolderNames.h"

namespace storage {

std::vector<std::string> ParseFeaturedList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves nothing over, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        ValidateFolderName(line, "featured creation");
        names.emplace_back(line);
    }
    return names;
}

}  // namespace storage
