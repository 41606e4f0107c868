// Reads comma-separated tables by resource name through the resource loader.
#pragma once

#include <memory>
#include <string>

#include "app/core/Manager.h"
#include "app/tables/CSVTable.h"

namespace app {

class DataManager : public Manager {
 public:
  // The table, or null: a missing resource is an error line "Read Table Error ,No This Table: "
  // + name.
  std::shared_ptr<Table> ReadCSVTable(const std::string& strName);
};

}  // namespace app
