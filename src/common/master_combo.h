#pragma once

#include "platform/database.h"
#include "platform/ui/controls.h"

namespace corvanel {

// A drop-down list of a master's records in name order, as they were when it was filled.
class MasterCombo : public ComboBox {
public:
    MasterCombo(Database database, QString table);

    // Reads the records again and chooses none.
    void Fill();
    // Null when none is chosen.
    const Row* Chosen() const;

    // Whether a record is chosen and still stored under the code and name with which it was listed. When it
    // is not, the list is filled again: its code may be gone, or belong to another record by now.
    bool Confirm_Choice();

private:
    Database database;
    QString table;
    Rows listed;
};

// Whether `table` holds a record with the `Code` and `Name` of `listed`.
bool Is_Stored_As_Listed(const Database& database, const QString& table, const Row& listed);

} // namespace corvanel
