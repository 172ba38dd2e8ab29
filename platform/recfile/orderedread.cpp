// DBASE::ReadInOrder: a whole table in the order of one of its indexes. The
// records are read in one scan, without the join of an index walk, and put in
// the index's order (key, then record number) by the keys the table makes for
// them, which are the keys its index holds.
#include "platform/recfile/dbase.h"

#include "platform/recfile/internal/table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ll::recfile {

bool Table::readInOrder(int index, const std::function<void(long, const char*, int)>& each) {
    if (!refresh()) return false;
    const IndexDef* def = nullptr;
    if (index != 0 && !(def = findIndex(index))) return false;
    // The records and their keys lie end to end in two buffers; the rows
    // that are put in order say where.
    struct Row {
        uint64_t head;  // the key's first 8 bytes, high first and zero-filled: most rows differ there
        int64_t number;
        std::size_t at, length;
        std::size_t keyAt, keyLength;
    };
    std::vector<Row> rows;
    std::string records, keys;
    {
        Query count(conn_, "SELECT count(*) FROM ll_record");
        if (count.row()) {
            const auto n = static_cast<std::size_t>(std::max<int64_t>(0, count.integer(0)));
            rows.reserve(n);
            records.reserve(n * static_cast<std::size_t>(recordLength_));
        }
    }
    {
        Query q(conn_, "SELECT number, data FROM ll_record ORDER BY number");
        while (q.row()) {
            const std::string_view data = q.blob(1);
            Row row{0, q.integer(0), records.size(), data.size(), keys.size(), 0};
            records.append(data);
            if (recordLength_ > 0) {
                row.length = static_cast<std::size_t>(recordLength_);
                records.resize(row.at + row.length);  // as the record buffer: cut or zero-filled
            }
            if (def) {
                keys += RecordKey(fields_, def->fields, std::string_view(records).substr(row.at, row.length));
                row.keyLength = keys.size() - row.keyAt;
                for (std::size_t i = 0; i < 8; ++i)
                    row.head =
                        row.head << 8 | (i < row.keyLength ? static_cast<unsigned char>(keys[row.keyAt + i]) : 0);
            }
            rows.push_back(row);
        }
        if (q.failed()) return false;
    }
    if (def) {
        const std::string_view all(keys);
        std::sort(rows.begin(), rows.end(), [all](const Row& a, const Row& b) {
            if (a.head != b.head) return a.head < b.head;
            const int order = all.substr(a.keyAt, a.keyLength).compare(all.substr(b.keyAt, b.keyLength));
            return order < 0 || (order == 0 && a.number < b.number);
        });
    }
    for (const Row& row : rows)
        each(static_cast<long>(row.number), records.data() + row.at, static_cast<int>(row.length));
    return true;
}

}  // namespace ll::recfile

bool DBASE::ReadInOrder(int index, const std::function<void(long number, const char* record, int length)>& each) {
    ll::recfile::Table* t = table();
    if (!t || index < 0) return false;
    ReadRun reads(*this);
    return t->readInOrder(index, each);
}
