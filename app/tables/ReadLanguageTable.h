// Reads a localisation table ("key==text" lines) from the text asset of a resource path.
#pragma once

#include <memory>
#include <string>

#include "app/tables/LanguageTable.h"

namespace app {

// The table, or null: no text asset of that name (the error "Read Table Error ,No This Table: "
// + name is logged), or a text that builds no table.
std::shared_ptr<LanguageTable> ReadLanguageTable(const std::string& strName);

}  // namespace app
