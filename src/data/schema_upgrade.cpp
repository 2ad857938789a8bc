#include "data/schema_upgrade.h"

#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "data/procedures.h"
#include "data/rate_type.h"
#include "platform/error.h"
#include "platform/error_report.h"

#include <QFileInfo>

namespace corvanel {
namespace {

const QString individual_kgs = "IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs";

// `fill` is the SQL expression that the existing rows get, with `values` bound to its marks.
void Add_Column(const Database& database, const QString& table, const QString& column, const QString& type,
                const QString& fill, const Values& values = {})
{
    if (Is_Field_Exists(table, column, database.Path()))
        return;
    database.Transaction([&] {
        database.Execute("ALTER TABLE " + table + " ADD " + column + ' ' + type);
        database.Execute("UPDATE " + table + " Set " + column + " = " + fill, values);
    });
}

void Add_Table(const Database& database, const QString& table, const QString& columns)
{
    if (!Is_Table_Exists(table, database.Path()))
        database.Execute("CREATE TABLE " + table + " (" + columns + ")");
}

void Upgrade_Excess_Milk_And_Routes(const Database& year)
{
    Add_Column(year, "VehicleRegNo", "Cut_Off_Excess_Milk", "INTEGER", "0");
    Add_Column(year, "BillDetails", "Cut_Off_Excess_Milk", "INTEGER", "0");
    // A trip is priced again from this column whenever it is loaded, so one that was paid an excess keeps it.
    Add_Column(year, "BillDetails", "Calculated_Excess_Milk", "INTEGER",
               "CASE WHEN ExcessLoadAmount > 0 THEN ExcessMilk ELSE 0 END");
    Add_Column(year, "RouteDetails", "RatePerKg", "CURRENCY", "0");
    Add_Column(year, "RouteDetails", "Default_Rate_Type", "TEXT COLLATE NOCASE", "?",
               {Stored_Rate_Type(false)});
    Add_Table(year, "RouteDetails_Tollgate", "ParentCode INTEGER, SlNo INTEGER, TollgateCode INTEGER");
    Add_Table(year, "Bill_Attachments",
              "ParentCode INTEGER, RefName TEXT COLLATE NOCASE, FileName TEXT COLLATE NOCASE");
}

void Upgrade_Trips_And_Totals(const Database& year)
{
    Add_Column(year, "VehicleRegNo", individual_kgs, "BOOLEAN", "0");
    Add_Column(year, "BillDetails", individual_kgs, "BOOLEAN", "0");
    Add_Column(year, "BillDetails", "Default_Rate_Type", "TEXT COLLATE NOCASE", "?",
               {Stored_Rate_Type(false)});
    Add_Column(year, "BillDetails", "Bill_Tollgate_Amount", "CURRENCY", "0");
    Add_Column(year, "Bill", "Total_Bill_Tollgate_Amount", "CURRENCY", "0");
    Add_Column(year, "Bill", "Total_Bill_BillTollgate_Amount", "CURRENCY", "TotalAmount");
    Add_Column(year, "Bill_Attachments", attachment_seal_column, "TEXT", "NULL");
}

// Looked for first: a file that has it is only read, and the start need not wait for its check.
void Add_Index(const Database& year, const QString& index, const QString& definition)
{
    if (year.Select_Value(
                "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE",
                {index})
            .Whole() == 0)
        year.Execute("CREATE INDEX " + index + " ON " + definition);
}

// The bill list reads these columns in this order from the index alone, without reading the bills.
void Add_Bill_List_Index(const Database& year)
{
    Add_Index(year, "Bill_For_List", "Bill (BillNo, PeriodFrom, VehicleRegNoCode, DestinationCode, Code)");
}

// The whole-year reports read only these indexes: the vehicle summary its groups in their order, the bill
// details each bill's receipt, the pay-mode details each payment's first line.
void Add_Report_Indexes(const Database& year)
{
    Add_Index(
        year, "Bill_For_Vehicle_Summary",
        "Bill (PeriodFrom, PeriodTo, VehicleRegNoCode, Cancelled, DestinationCode, TotalKms, TotalAmount,"
        " BillNo)");
    Add_Index(year, "Receipt_For_Bill_Details",
              "Receipt (BillCode, TDS, OtherCharges, TotalAmount, Remarks)");
    Add_Index(year, "PayModeDetails_In_Period_Order", "PayModeDetails (PayModeCode, PeriodFrom)");
}

} // namespace

bool Update_Database_Changes()
{
    const auto upgrade = [] {
        const Database year = Open_Database();
        const Database general = Open_General_Database();
        Upgrade_Excess_Milk_And_Routes(year);
        Upgrade_General_Database(general);
        Upgrade_Trips_And_Totals(year);
        Add_Attachment_Commit_Table(year);
        Add_Bill_List_Index(year);
        Add_Report_Indexes(year);
        Seal_Stored_Attachments(year);
    };
    return Guarded("basDatabaseUpdates", "Update_Database_Changes", upgrade, Query::Shown);
}

void Upgrade_Year_Database(const Database& year)
{
    Upgrade_Excess_Milk_And_Routes(year);
    Upgrade_Trips_And_Totals(year);
    Add_Attachment_Commit_Table(year);
    Add_Bill_List_Index(year);
    Add_Report_Indexes(year);
}

void Seal_Stored_Attachments(const Database& year)
{
    const AttachmentStore store(year);
    std::vector<std::pair<QString, qint64>> seals;
    for (const Row& row :
         year.Select("SELECT rowid AS Id, ParentCode, FileName FROM Bill_Attachments WHERE " +
                     attachment_seal_column + " IS NULL"))
        try {
            const QString path = store.Locate(row["ParentCode"].Whole(), row["FileName"].Text());
            if (QFileInfo::exists(path))
                seals.emplace_back(Seal_Of(path), row["Id"].Whole());
        } catch (const Error&) {
            // A link, a name that leads out of the store or a file that cannot be read opens nothing anyway.
        }
    if (seals.empty())
        return;
    year.Transaction([&] {
        for (const auto& [seal, row] : seals)
            year.Execute("UPDATE Bill_Attachments SET " + attachment_seal_column + " = ? WHERE rowid = ?",
                         {seal, row});
    });
}

void Add_Attachment_Commit_Table(const Database& year)
{
    if (year.Tables().contains(attachment_commit_table, Qt::CaseInsensitive))
        return;
    year.Transaction([&] {
        const Value token = year.Select_Value("PRAGMA user_version");
        year.Execute("CREATE TABLE " + attachment_commit_table + " (Token INTEGER)");
        year.Execute("INSERT INTO " + attachment_commit_table + " (Token) VALUES (?)", {token});
        year.Execute_Script("PRAGMA user_version = 0");
    });
}

void Upgrade_General_Database(const Database& general)
{
    Add_Table(general, "GeneralSettings",
              "BackupType TEXT, IsLetterHead BOOLEAN, Halting_StandardHours CURRENCY, "
              "Halting_RatePerHour CURRENCY, FileExtension TEXT, Path_Picture TEXT, Path_Explorer TEXT, "
              "Path_PDF TEXT, Path_PageMaker TEXT, Path_Default_Browse TEXT, Path_Default_Download TEXT");
}

} // namespace corvanel
