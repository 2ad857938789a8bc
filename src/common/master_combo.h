#pragma once

#include "platform/database.h"
#include "platform/ui/controls.h"

namespace corvanel {

// A drop-down list of a master's names, in name order, as they were when it was filled.
class MasterCombo : public ComboBox {
public:
    MasterCombo(Database database, QString table);

    // The chosen record as it is stored now, under whatever name; nothing when it is gone.
    std::optional<Row> Chosen_Record() const;

    // Whether a record is chosen and still stored as it was listed. A choice that has gone stale is dropped
    // and the list filled again: its code may be gone, or belong to another record by now.
    bool Confirm_Choice();

private:
    void Fill();

    Database database;
    QString table;
};

// The record of a master that has this code and this name.
std::optional<Row> Find_As_Listed(const Database& database, const QString& table, qint64 code,
                                  const QString& name);

} // namespace corvanel
