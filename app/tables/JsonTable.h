// A JSON table: one object whose members are the rows (objects of column -> value), in document
// order. A null value is left out; an array becomes the text forms of its elements joined by
// blanks, a null or empty element written as "null"; texts are given without quotes, numbers in
// their shortest decimal form, flags as "true"/"false", nested objects as their JSON text.
#pragma once

#include <string>

#include "app/tables/Table.h"

namespace app {

class JsonTable : public RowTable {
 public:
  // False (with an error line, the table left empty) when the text is not a JSON object of
  // objects.
  bool BuildTable(const std::string& strContent) override;
};

}  // namespace app
