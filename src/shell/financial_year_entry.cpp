#include "shell/financial_year_entry.h"

#include "common/keyboard.h"
#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/database_files.h"
#include "platform/formats.h"
#include "platform/ui/progress_dialog.h"
#include "shell/main_window.h"

#include <QApplication>

namespace corvanel {

frmFinancialYearEntry::frmFinancialYearEntry()
    : RecordForm("frmFinancialYearEntry", "Financial Year Entry",
                 Recordset(Open_General_Database(), "FinancialYear", "YearCode"),
                 {.save_question = "Save Financial Year ?",
                  .delete_questions = {"Delete Financial Year?"},
                  .first_message = "First Financial Year",
                  .last_message = "Last Financial Year"})
{
    cmdDeleteCancel->setObjectName("cmdDeleteCancel");
    cmdNewSave->setToolTip("New Financial Year ");
    cmdDeleteCancel->setToolTip("Delete  Financial Year");
    cmdClose->setToolTip("Close");
    cmdPrevious->setToolTip("Previous Financial Year");
    cmdNext->setToolTip("Next Financial Year");
    fraDetails->setLayout(Field_Rows({{"Year Code :", lblYearCode},
                                      {"Opening Year :", txtOpeningYear},
                                      {"Closing Year :", lblClosingYear}}));
    setLayout(Stack({fraDetails, Line({cmdPrevious, cmdNext, cmdNewSave, cmdDeleteCancel, cmdClose})}));

    Select_All_On_Focus({txtOpeningYear});
    Enter_To_Tab({txtOpeningYear});
    On(txtOpeningYear, &TextBox::inputRejected, [] { QApplication::beep(); });
    On(txtOpeningYear, &TextBox::textChanged,
       [this] { lblClosingYear->setText(Opening_Year() > 0 ? QString::number(Opening_Year() + 1) : ""); });
    records.Move_Last();
    Open();
}

void frmFinancialYearEntry::ClearFields()
{
    lblYearCode->clear();
    txtOpeningYear->clear();
    lblClosingYear->clear();
}

void frmFinancialYearEntry::FillFields(const Row& record)
{
    lblYearCode->setText(record["YearCode"].Text());
    txtOpeningYear->setText(record["OpeningYear"].Text());
    lblClosingYear->setText(record["ClosingYear"].Text());
}

bool frmFinancialYearEntry::Is_Valid()
{
    if (!Is_Valid_Opening_Year(txtOpeningYear->text()))
        return Refuse("Invalid Opening Year", txtOpeningYear);
    return !Is_Financial_Year_Entered(Opening_Year()) ||
           Refuse("Finacial Year already Entered", txtOpeningYear);
}

void frmFinancialYearEntry::SaveFields()
{
    const BusyPointer busy;
    const FinancialYear year{lblYearCode->text(), Opening_Year(), Opening_Year() + 1};
    // The copy of a large year takes seconds.
    ProgressDialog progress(this, "New Financial Year", false);
    Create_New_Database(
        year,
        [&] {
            Store({{"YearCode", year.YearCode},
                   {"OpeningYear", year.OpeningYear},
                   {"ClosingYear", year.ClosingYear}});
            Update_Max_Min_Year();
        },
        progress.Callback());
}

// The code of a year is that of its letter.
qint64 frmFinancialYearEntry::Next_Code()
{
    return Get_Next_Year_Code().unicode();
}

void frmFinancialYearEntry::Begin_Entry()
{
    lblYearCode->setText(QChar(static_cast<int>(lblCode->Code())));
    txtOpeningYear->setFocus();
}

void frmFinancialYearEntry::After_Save()
{
    Show_Information("Financial Year is Created");
    Show_Working_Year_In_Caption();
}

bool frmFinancialYearEntry::May_Delete()
{
    return txtOpeningYear->text() != Current_Opening_Year ||
           Refuse("Your presently working in this Finacial Year,\nSo you can't delete");
}

// The attached files stay: a backup does not hold them, and the year may yet be restored.
void frmFinancialYearEntry::Delete_Record()
{
    Source().Transaction([this] {
        records.Delete();
        Update_Max_Min_Year();
        Delete_Database(Path_Of_Year_Database(Opening_Year()));
    });
}

void frmFinancialYearEntry::Delete()
{
    Is_View_Mode() ? RecordForm::Delete() : Cancel();
}

void frmFinancialYearEntry::Set_Edit_Mode()
{
    RecordForm::Set_Edit_Mode();
    cmdDeleteCancel->setText("&Cancel");
    cmdDeleteCancel->setEnabled(true);
}

void frmFinancialYearEntry::Set_View_Mode()
{
    RecordForm::Set_View_Mode();
    cmdDeleteCancel->setText("&Delete");
}

void frmFinancialYearEntry::Report_Change_Failure(const QString&, const Error& error)
{
    Show_Plain(error.Description());
}

qint64 frmFinancialYearEntry::Opening_Year() const
{
    return Read_Whole(txtOpeningYear->text());
}

} // namespace corvanel
