#include "bills/bill_print.h"

#include "common/amount_in_words.h"
#include "common/report_hand_off.h"
#include "data/general_settings.h"
#include "platform/desktop.h"
#include "platform/formats.h"

#include <algorithm>
#include <array>

namespace corvanel {
namespace {

struct PrintFile {
    const char* choice;
    const char* file_name;
    // A certificate has neither.
    const char* sub_title = nullptr;
    Currency BillToPrint::*total = nullptr;
};

constexpr std::array<PrintFile, 9> print_files{{
    {"Bill With Excess Column", "Bill_Excess_Column.rpt", "BILL", &BillToPrint::trips},
    {"Bill", "Bill.rpt", "BILL", &BillToPrint::trips_with_tolls},
    {"Tollgate", "Tollgate.rpt", "TOLLGATE BILL", &BillToPrint::tollgate},
    {"Tollgate With Name", "Tollgate_Name.rpt", "TOLLGATE BILL", &BillToPrint::tollgate},
    {"Tollgate Certificate", "Tollgate_Certificate.rpt"},
    {"Halting", "Halting.rpt", "HALTING BILL", &BillToPrint::halting},
    {"Halting Certificate", "Halting_Certificate.rpt"},
    {"Others", "Others.rpt", "BILL", &BillToPrint::other},
    {"Others With Excess Column", "Others_Excess_Column.rpt", "BILL", &BillToPrint::other},
}};
constexpr PrintFile unknown_choice{"Bill", "Bill.rpt", "BILL", &BillToPrint::trips};

const PrintFile& Find_Print_File(const QString& choice)
{
    const auto* found =
        std::ranges::find_if(print_files, [&](const PrintFile& file) { return choice == file.choice; });
    return found == print_files.end() ? unknown_choice : *found;
}

QString Sub_Title_Formula(const PrintFile& file, const BillToPrint& bill)
{
    const QString pattern = "dd-MM-yyyy";
    return Formula_Literal(file.sub_title) + " + Chr(13) + " +
           Formula_Literal(Format_Date(bill.period_from, pattern) +
                           "  To: " + Format_Date(bill.period_to, pattern));
}

QString Get_Amount_In_Words(Currency amount)
{
    QString rupees;
    QString paise;
    if (!Convert_Number_To_Words(Format_Amount(amount, 0), rupees, paise))
        return {};
    return "Amount in Words: Rs. " + rupees + (paise.isEmpty() ? QString() : " Paise " + paise) + " Only.";
}

} // namespace

QStringList Print_File_Choices()
{
    QStringList choices;
    for (const PrintFile& file : print_files)
        choices << file.choice;
    return choices;
}

void Print_Bill(const BillToPrint& bill, const QString& print_file, const QString& bill_type)
{
    const PrintFile& file = Find_Print_File(print_file);
    ReportRequest request{.file_name = file.file_name,
                          .table = "Bill",
                          .title = Application_Title,
                          .saved_name = QString("%1 %2").arg(file.choice).arg(bill.bill_no),
                          .record_selection = "{Bill.Code} = " + QString::number(bill.code)};
    if (file.total) {
        request.formulas = {{"SubTitle", Sub_Title_Formula(file, bill)},
                            {"Amount_In_Words", Formula_Literal(Get_Amount_In_Words(bill.*file.total))},
                            {"BillType", Formula_Literal(bill_type)}};
        if (General_Settings.IsLetterHead)
            request.pictures.push_back({.name = "picFirm", .suppressed = true});
        request.pictures.push_back({.name = "picCancel", .suppressed = !bill.cancelled});
    }
    Show_Report(request);
}

} // namespace corvanel
