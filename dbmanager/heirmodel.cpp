/*
 * Keeps the tree's flattened nodes in one vector as a flat list model, and brackets each
 * insertion, removal or clearing with Qt's begin and end calls so attached views stay in step.
 */
#include "dbmanager/heirmodel.h"

int HeirListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(nodes_.size());
}

QVariant HeirListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return QString::fromLatin1(node(index.row()).text);
}

// The row must exist, as nothing here checks it.
void HeirListModel::setFlags(int row, uint32_t flags) {
    nodes_[static_cast<size_t>(row)].flags = flags;
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
}

void HeirListModel::insertNodes(int row, std::vector<HeirNode> nodes) {
    if (nodes.empty()) return;
    // Qt takes the last row inclusively: three nodes at row 1 announce rows 1 to 3.
    beginInsertRows({}, row, row + static_cast<int>(nodes.size()) - 1);
    nodes_.insert(nodes_.begin() + row, nodes.begin(), nodes.end());
    endInsertRows();
}

void HeirListModel::removeNodes(int row, int count) {
    // Collapsing an item with nothing deeper after it passes 0.
    if (count <= 0) return;
    beginRemoveRows({}, row, row + count - 1);
    nodes_.erase(nodes_.begin() + row, nodes_.begin() + row + count);
    endRemoveRows();
}

void HeirListModel::clear() {
    beginResetModel();
    nodes_.clear();
    endResetModel();
}
