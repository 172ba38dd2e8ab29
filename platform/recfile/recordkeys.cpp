// Record layouts and the keys made from records. Shorts are little-endian in
// records, as every record of the suite is laid out.
#include "platform/recfile/internal/recordkeys.h"

#include "platform/recfile/internal/keywriter.h"

#include <cstring>

namespace ll::recfile {
namespace {

constexpr int kMaxFields = 255;          // field numbers are bytes, 0xFF ends a list
constexpr int kMaxRecordLength = 32767;  // lengths are 16-bit

// The length a field of a fixed-size type must have; 0 for a text, -1 for an
// unknown type.
int FixedLength(int16_t type) {
    switch (type) {
    case FLD_SHORT:
    case FLD_FLAG:
        return 2;
    case FLD_DOUBLE:
        return 8;
    case FLD_FLOAT:
        return 4;
    case FLD_CHAR:
        return 1;
    case FLD_TEXT:
        return 0;
    default:
        return -1;
    }
}

// A position outside the record reads as zero, so a record shorter than its layout gives the same
// key as one filled up with zero bytes.
unsigned char ByteAt(std::string_view record, int at) {
    return at >= 0 && static_cast<std::size_t>(at) < record.size() ? static_cast<unsigned char>(record[at]) : 0;
}

}  // namespace

// Fields are packed without padding, each starting where the last one ends: a short followed by a
// text of 10 gets offsets 0 and 2, and the record is 12 bytes long.
bool AddField(std::vector<Field>& fields, std::string_view name, int type, int length) {
    // A type that does not fit 16 bits counts as unknown, since narrowing it first could turn it
    // into a valid one.
    int fixed = type == static_cast<int16_t>(type) ? FixedLength(static_cast<int16_t>(type)) : -1;
    bool lengthOk = fixed > 0 ? length == fixed : fixed == 0 && length > 0;
    int offset = RecordLength(fields);
    // Subtracting the offset keeps the sum from overflowing: at offset 32760 a length of 7 still
    // fits and 8 is refused.
    if (!lengthOk || fields.size() == kMaxFields || length > kMaxRecordLength - offset) return false;
    fields.push_back({std::string(name), static_cast<int16_t>(type), length, offset});
    return true;
}

// The list ends at the first entry with an empty name. On failure `out` may hold the fields before
// the bad one, so it counts only when the result is true.
bool ParseFields(const FLDINFO* list, std::vector<Field>& out) {
    out.clear();
    if (!list) return false;
    for (const FLDINFO* f = list; f->name[0]; ++f)
        if (!AddField(out, std::string_view(f->name, strnlen(f->name, sizeof f->name - 1)), f->type, f->length))
            return false;
    return !out.empty();
}

int RecordLength(const std::vector<Field>& fields) {
    return fields.empty() ? 0 : fields.back().offset + fields.back().length;
}

// Also the check that a key can be made at all: -1 for a field number outside the layout and for
// doubles and floats. A short and a text of 10 give 1 + 3 + 12 = 16.
int RecordKeyLength(const std::vector<Field>& fields, std::string_view keyFields) {
    int length = 1;  // the end mark
    for (unsigned char number : keyFields) {
        if (number >= fields.size()) return -1;
        switch (fields[number].type) {
        case FLD_TEXT:
            length += fields[number].length + 2;
            break;  // tag, characters, NUL
        case FLD_SHORT:
        case FLD_FLAG:
            length += 3;
            break;
        case FLD_CHAR:
            length += 2;
            break;
        default:
            return -1;
        }
    }
    return length;
}

// Field numbers are not checked here; the list must have passed RecordKeyLength against the same
// fields.
std::string RecordKey(const std::vector<Field>& fields, std::string_view keyFields, std::string_view record) {
    char key[NDX_MAXKEY];
    KeyWriter writer(key, sizeof key);
    for (unsigned char number : keyFields) {
        const Field& f = fields[number];
        if (f.type == FLD_TEXT) {
            char text[NDX_MAXKEY];
            int n = 0;
            // Bytes behind the first NUL stay out of the key, so leftovers in a text field do not
            // make two equal texts differ.
            while (n < f.length && n < NDX_MAXKEY && (text[n] = static_cast<char>(ByteAt(record, f.offset + n))) != 0)
                ++n;
            writer.text(text, static_cast<std::size_t>(n));
        } else if (f.type == FLD_CHAR) {
            writer.byte(ByteAt(record, f.offset));
        } else {
            // Bytes 0x34 0x12 give 0x1234; the cast restores the sign, so 0xFF 0xFF gives -1.
            writer.number(static_cast<int16_t>(ByteAt(record, f.offset) | (ByteAt(record, f.offset + 1) << 8)));
        }
    }
    int length = writer.finish();
    // The last byte finish() counts is left off the key; a length of zero or less gives an empty
    // key.
    return length > 0 ? std::string(key, static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace ll::recfile
