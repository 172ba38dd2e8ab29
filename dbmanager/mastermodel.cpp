/*
 * Keeps the pane's record numbers in one vector, whose order is the row order, and answers the
 * view's queries from it.
 */
#include "dbmanager/mastermodel.h"

#include <algorithm>
#include <utility>

void MasterListModel::SetRecords(std::vector<long> records) {
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
}

long MasterListModel::RecordAt(int row) const {
    return row >= 0 && static_cast<size_t>(row) < records_.size() ? records_[static_cast<size_t>(row)] : -1;
}

// A linear scan from the front, so its cost grows with the table.
int MasterListModel::RowOf(long record) const {
    auto at = std::find(records_.begin(), records_.end(), record);
    return at == records_.end() ? -1 : static_cast<int>(at - records_.begin());
}

int MasterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

// Other roles, display text included, yield an invalid QVariant.
QVariant MasterListModel::data(const QModelIndex& index, int role) const {
    if (role != RecordRole || !index.isValid()) return {};
    return QVariant::fromValue<qlonglong>(RecordAt(index.row()));
}

Qt::ItemFlags MasterListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
