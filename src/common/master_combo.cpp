/*
 * Lists a table's names in a drop-down and checks a choice against the database before it is used,
 * since the list holds what was stored at the last Fill().
 */
#include "common/master_combo.h"

namespace corvanel {

MasterCombo::MasterCombo(Database database, QString table)
    : database(std::move(database)), table(std::move(table))
{
    Fill();
}

std::optional<Row> MasterCombo::Chosen_Record() const
{
    const auto code = Code();
    const Rows found = code ? database.Select("SELECT * FROM " + table + " WHERE Code = ?", {*code}) : Rows();
    return found.empty() ? std::nullopt : std::optional(found.front());
}

bool MasterCombo::Confirm_Choice()
{
    // With nothing chosen the answer is no and the list stays as it is; it is read again for a
    // stale choice.
    if (!Code())
        return false;
    if (Find_As_Listed(database, table, *Code(), currentText()))
        return true;
    Fill();
    return false;
}

void MasterCombo::Fill()
{
    const Rows records = database.Select("SELECT Code, Name FROM " + table + " ORDER BY Name");
    clear();
    for (const Row& record : records)
        Add(record["Name"].Text(), record["Code"].Whole());
    // Qt can make the first item added to an empty combo box current, which would count as a
    // choice the user has not made.
    setCurrentIndex(-1);
}

std::optional<Row> Find_As_Listed(const Database& database, const QString& table, qint64 code,
                                  const QString& name)
{
    const Rows found =
        database.Select("SELECT * FROM " + table + " WHERE Code = ? AND Name = ?", {code, name});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

} // namespace corvanel
