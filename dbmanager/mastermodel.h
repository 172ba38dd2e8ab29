// The items of the master-list pane: record numbers of the master table, in
// the order of the index the pane was filled from. An item carries no text;
// its line is drawn from the record read when it is painted.
#pragma once

#include <QAbstractListModel>

#include <vector>

class MasterListModel : public QAbstractListModel {
public:
    // The item's record number, as a qlonglong.
    static constexpr int RecordRole = Qt::UserRole;

    explicit MasterListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Replaces every item at once (one reset, however many records).
    void SetRecords(std::vector<long> records);
    long RecordAt(int row) const;  // -1 outside the items
    int RowOf(long record) const;  // the first item of that record, -1 when none

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<long> records_;
};
