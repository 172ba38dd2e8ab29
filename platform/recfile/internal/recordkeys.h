// A table's record layout, and the index keys made from a record's fields:
// a text field gives an "s" component (its characters up to the first NUL or
// the field's end), a short or flag an "i", a character a "c".
#pragma once

#include "platform/recfile/dbase.h"

#include <string>
#include <string_view>
#include <vector>

namespace ll::recfile {

struct Field {
    std::string name;
    int16_t type;
    int length;
    int offset;
};

// Appends a field after the others; false when its type is unknown, its
// length does not suit the type, or the record would grow too long.
bool AddField(std::vector<Field>& fields, std::string_view name, int type, int length);

// The fields of a definition list ended by an empty name; false when one
// cannot be added or there is none.
bool ParseFields(const FLDINFO* list, std::vector<Field>& out);

// Bytes of a record of these fields.
int RecordLength(const std::vector<Field>& fields);

// Bytes of the longest key of these key fields, end mark included; -1 when a
// field number is out of range or its type cannot be a key component.
int RecordKeyLength(const std::vector<Field>& fields, std::string_view keyFields);

// The key (without the end mark) of a record for key fields that passed
// RecordKeyLength. Bytes past the end of a short record read as zero.
std::string RecordKey(const std::vector<Field>& fields, std::string_view keyFields, std::string_view record);

}  // namespace ll::recfile
