// The items of the tree pane: the tree flattened in display order, one
// HeirNode per row. Rows change in runs (a level opened or closed at once),
// so a large level costs one insert for the view, not one per child.
#pragma once

#include "dbmanager/heirlist.h"

#include <QAbstractListModel>

#include <vector>

class HeirListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The symbol, for the display role.
    QVariant data(const QModelIndex& index, int role) const override;

    const HeirNode& node(int row) const { return nodes_[static_cast<size_t>(row)]; }
    void setFlags(int row, uint32_t flags);
    // Inserts the nodes before row.
    void insertNodes(int row, std::vector<HeirNode> nodes);
    void removeNodes(int row, int count);
    void clear();

private:
    std::vector<HeirNode> nodes_;
};
