#pragma once
// The packaged list of featured creations, "FeaturedModels/FeaturedModels.txt": one folder name a line;
// blank lines and lines starting with '#' say nothing, trailing blanks and carriage returns are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The names in the order listed. Throws formats::FormatError for a line that is no plain folder name,
// since each becomes a folder of its own when the featured creations are copied out.
std::vector<std::string> ParseFeaturedList(std::string_view text);

}  // namespace storage
