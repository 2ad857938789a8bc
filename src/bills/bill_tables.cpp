#include "bills/bill_tables.h"

#include "bills/attachment_rules.h"
#include "bills/row_columns.h"
#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "platform/error.h"
#include "platform/formats.h"

namespace corvanel {
namespace {

template <class Detail>
std::vector<Detail> Load_Rows(const Database& year, const QString& table, qint64 bill_code,
                              Detail (*read)(const Row&))
{
    std::vector<Detail> details;
    for (const Row& row :
         year.Select("SELECT * FROM " + table + " WHERE BillCode = ? ORDER BY Code", {bill_code}))
        details.push_back(read(row));
    return details;
}

template <class Detail>
void Save_Rows(const Database& year, const QString& table, qint64 bill_code,
               const std::vector<Detail>& details, Fields (*fields_of)(const Detail&, int))
{
    year.Execute("DELETE FROM " + table + " WHERE BillCode = ?", {bill_code});
    for (int number = 1; const Detail& detail : details) {
        Fields fields = fields_of(detail, number);
        fields.insert(fields.begin(), {{"Code", number++}, {"BillCode", bill_code}});
        year.Insert(table, fields);
    }
}

Fields Record_Fields(const Bill& bill)
{
    const BillHeader& header = bill.header;
    return {
        {"Code", bill.code},
        {"BillNo", header.bill_no},
        {"PeriodFrom", header.from},
        {"PeriodTo", header.to},
        {"Periods", Format_Date(header.from, "dd/MMM/yyyy") + " - " + Format_Date(header.to, "dd/MMM/yyyy")},
        {"VehicleRegNoCode", header.vehicle_code},
        {"DestinationCode", header.destination_code},
        {"VehicleTypeCode", header.vehicle_type_code},
        {"TotalKms", bill.totals.kms},
        {"TotalAmount", bill.totals.trips},
        {"Total_Bill_Tollgate_Amount", bill.totals.trip_tolls},
        {"Total_Bill_BillTollgate_Amount", bill.totals.trips_with_tolls},
        {"TotalAmount_Tollgate", bill.totals.tollgate},
        {"TotalAmount_Halting", bill.totals.halting},
        {"TotalAmount_Other", bill.totals.other},
        {"IsBillAmountCleared", bill.cleared.trips},
        {"IsTollgateAmountCleared", bill.cleared.tollgate},
        {"IsHaltingAmountCleared", bill.cleared.halting},
        {"IsOtherAmountCleared", bill.cleared.other},
        {"GrandTotal", bill.totals.grand},
        {"Remarks", bill.remarks},
        {"Cancelled", false}};
}

// The clerk finds the file by its row.
QString Path_Of_Row(const Attachment& attachment, int row, const Database& year, qint64 bill_code)
{
    try {
        return Path_Of(attachment, year, bill_code);
    } catch (const Error& error) {
        throw Error(error.Number(), QString("Attachment in Row: %1: ").arg(row) + error.Description());
    }
}

} // namespace

Bill Load_Bill(const Database& year, const Row& record)
{
    const qint64 code = record.Required("Code").Whole();
    return {.code = code,
            .header = {.bill_no = record.Required("BillNo").Whole(),
                       .from = Required_Date(record, "PeriodFrom"),
                       .to = Required_Date(record, "PeriodTo"),
                       .vehicle_code = record.Required("VehicleRegNoCode").Whole(),
                       .destination_code = record.Required("DestinationCode").Whole(),
                       .vehicle_type_code = record.Required("VehicleTypeCode").Whole()},
            .totals = {.kms = record.Required("TotalKms").Whole(),
                       .trips = record["TotalAmount"].Money(),
                       .trip_tolls = record["Total_Bill_Tollgate_Amount"].Money(),
                       .trips_with_tolls = record["Total_Bill_BillTollgate_Amount"].Money(),
                       .tollgate = record["TotalAmount_Tollgate"].Money(),
                       .halting = record["TotalAmount_Halting"].Money(),
                       .other = record["TotalAmount_Other"].Money(),
                       .grand = record["GrandTotal"].Money()},
            .cleared = {.trips = record["IsBillAmountCleared"].Flag(),
                        .tollgate = record["IsTollgateAmountCleared"].Flag(),
                        .halting = record["IsHaltingAmountCleared"].Flag(),
                        .other = record["IsOtherAmountCleared"].Flag()},
            .remarks = record["Remarks"].Text(),
            .cancelled = record["Cancelled"].Flag(),
            .rows = {.trips = Load_Rows(year, "BillDetails", code, Read_Trip),
                     .tolls = Load_Rows(year, "TollgateDetails", code, Read_Toll),
                     .halts = Load_Rows(year, "HaltingDetails", code, Read_Halt),
                     .other_trips = Load_Rows(year, "OtherDetails", code, Read_Other_Trip),
                     .attachments = FillFileds_Attachments(year, code)}};
}

std::vector<Attachment> FillFileds_Attachments(const Database& year, qint64 bill_code)
{
    std::vector<Attachment> attachments;
    for (const Row& row :
         year.Select("SELECT * FROM Bill_Attachments WHERE ParentCode = ? ORDER BY rowid", {bill_code}))
        attachments.push_back(
            {.label = row["RefName"].Text(), .file = row["FileName"].Text(), .stored = true});
    return attachments;
}

void Save_Bill(const Database& year, const Bill& bill, const std::function<void(const Fields&)>& store_record)
{
    AttachmentStore::FilesByBill files;
    std::vector<Fields> attachment_rows;
    for (int row = 1; row <= std::ssize(bill.rows.attachments); ++row) {
        const Attachment& attachment = bill.rows.attachments[row - 1];
        if (attachment.file.isEmpty())
            continue;
        const QString name = Stored_Name(bill.code, std::ssize(attachment_rows) + 1, attachment.file);
        const QString source = Path_Of_Row(attachment, row, year, bill.code);
        files[bill.code].push_back({source, name});
        attachment_rows.push_back({{"ParentCode", bill.code},
                                   {"RefName", Stored_Label(attachment.label)},
                                   {"FileName", name},
                                   {attachment_seal_column, Seal_Of(source)}});
    }

    AttachmentStore(year).Replace(files, [&] {
        store_record(Record_Fields(bill));
        Save_Rows(year, "BillDetails", bill.code, bill.rows.trips, Trip_Fields);
        Save_Rows(year, "TollgateDetails", bill.code, bill.rows.tolls, Toll_Fields);
        Save_Rows(year, "HaltingDetails", bill.code, bill.rows.halts, Halt_Fields);
        Save_Rows(year, "OtherDetails", bill.code, bill.rows.other_trips, Other_Trip_Fields);
        year.Execute("DELETE FROM Bill_Attachments WHERE ParentCode = ?", {bill.code});
        for (const Fields& fields : attachment_rows)
            year.Insert("Bill_Attachments", fields);
    });
}

bool Is_Bill_No_Used(const Database& year, qint64 bill_no, qint64 except_bill_code)
{
    return !year.Select("SELECT BillNo FROM Bill WHERE BillNo = ? AND Code <> ?", {bill_no, except_bill_code})
                .empty();
}

QString Path_Of(const Attachment& attachment, const Database& year, qint64 bill_code)
{
    if (!attachment.stored)
        return attachment.file;
    QString path = AttachmentStore(year).Locate(bill_code, attachment.file);
    Check_Seal(year, bill_code, attachment.file, path);
    return path;
}

} // namespace corvanel
