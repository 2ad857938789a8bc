#include "common/master_combo.h"

namespace corvanel {

MasterCombo::MasterCombo(Database database, QString table)
    : database(std::move(database)), table(std::move(table))
{
    Fill();
}

void MasterCombo::Fill()
{
    Rows records = database.Select("SELECT * FROM " + table + " ORDER BY Name");
    clear();
    listed = std::move(records);
    for (const Row& record : listed)
        Add(record["Name"].Text(), record["Code"].Whole());
    setCurrentIndex(-1);
}

const Row* MasterCombo::Chosen() const
{
    return currentIndex() < 0 ? nullptr : &listed.at(currentIndex());
}

bool MasterCombo::Confirm_Choice()
{
    if (!Chosen())
        return false;
    if (Is_Stored_As_Listed(database, table, *Chosen()))
        return true;
    Fill();
    return false;
}

bool Is_Stored_As_Listed(const Database& database, const QString& table, const Row& listed)
{
    return !database
                .Select("SELECT Code FROM " + table + " WHERE Code = ? AND Name = ?",
                        {listed["Code"], listed["Name"]})
                .empty();
}

} // namespace corvanel
