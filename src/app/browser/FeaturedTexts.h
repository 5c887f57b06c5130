#pragma once
// The featured creations' names and descriptions in the user's language. The packaged creations carry
// English metadata; the string table holds each one's "featured_<folder>_name" and "featured_<folder>_about"
// in every language. The browser writes them into the working copies it lists, so the cells, the detail
// panel and a kept copy (and so the AR viewer's list of own creations) all show the user's language.
#include <string>
#include <vector>

class Language;

namespace app {

std::string FeaturedNameKey(const std::string& folderName);
std::string FeaturedAboutKey(const std::string& folderName);

// Rewrites the metadata of the working copy of each featured creation (by folder name, under the cache's
// featured folder) with the table's name and description where the table has them; a copy the table
// says nothing of keeps its own. A copy whose metadata cannot be written is logged and keeps it too.
void LocalizeFeaturedCopies(const std::vector<std::string>& folderNames, const Language& language);

}  // namespace app
