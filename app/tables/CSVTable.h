// A comma-separated table: line 0 names the columns, line 1 describes them and is not read, every
// later line is a row stored under its first field. No quoting and no trimming: a value cannot
// hold a comma.
#pragma once

#include <string>

#include "app/tables/Table.h"

namespace app {

class CSVTable : public RowTable {
 public:
  // Always true. A row with fewer fields than columns is skipped, fields beyond the last column
  // are ignored; a row whose key repeats an earlier row's is skipped with a warning (the first
  // row wins).
  bool BuildTable(const std::string& strContent) override;
};

}  // namespace app
