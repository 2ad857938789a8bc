#include "bench/operations.h"

#include "bench/bench_desktop.h"
#include "bench/figures.h"
#include "bench/floors.h"
#include "common/report_viewer.h"
#include "common/workspace.h"
#include "data/procedures.h"
#include "data/state.h"
#include "data/working_year.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "support/clerk.h"
#include "upkeep/backup_restore.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QWindow>

#include <algorithm>

#include <unistd.h>

namespace corvanel {
namespace {

using Step = std::function<void()>;

constexpr int quick_runs = 20;
constexpr int slow_runs = 3; // after the first: the median is then one of them
constexpr int step_series = 5;
constexpr int steps_in_series = 6;
constexpr double report_wait_ms = 1000;

BenchDesktop* desktop = nullptr;

// Leaves out the time that a message box waits for its answer.
double Time(const Step& step)
{
    const double waited = desktop->answer_wait_ms;
    QElapsedTimer timer;
    timer.start();
    step();
    Settle();
    return Milliseconds(timer) - (desktop->answer_wait_ms - waited);
}

// Times `keys`, which must bring `window` to the front.
double Time_Keys(const QString& keys, const QString& window)
{
    const double time = Time([&] { Type(keys); });
    if (Front_Window()->objectName() != window)
        throw std::runtime_error((keys + " did not lead to " + window).toStdString());
    return time;
}

// The time from `open` until the dialog is painted; `then` works in it.
double Time_Dialog(const QString& name, const Step& open, const Step& then)
{
    QElapsedTimer timer;
    double time = 0;
    In_Dialog(name, [&] {
        QWindow* window = Front_Window()->windowHandle();
        Wait_For("the dialog to show", [&] { return window && window->isExposed(); });
        Settle();
        time = Milliseconds(timer);
        then();
    });
    timer.start();
    open();
    Wait_For("the main window to get the focus back",
             [] { return Workspace::Current().window()->isActiveWindow(); });
    if (!Take_Missed_Dialogs().isEmpty())
        throw std::runtime_error((name + " did not open").toStdString());
    return time;
}

void Log_In(std::unique_ptr<frmMain>& window, const QString& admin_password)
{
    window = std::make_unique<frmMain>();
    Time_Dialog(
        "frmLogin", [&] { window->Start(); },
        [&] { Type(Admin_User_Name + "{Tab}" + admin_password + "{Enter}"); });
}

double Open_Alone(const QString& caption)
{
    Workspace::Current().Close_All();
    Settle();
    return Time([&] { Run_Toolbar_Command(caption); });
}

// Each series opens the window afresh and steps back from the bill it shows.
void Time_Bill_Steps()
{
    std::vector<double> steps;
    for (int series = 0; series < step_series; ++series) {
        Open_Alone("Bill");
        Control("cmdPrevious")->setFocus();
        for (int step = 0; step < steps_in_series; ++step)
            steps.push_back(Time_Keys("{Space}", "frmBill"));
    }
    Print("bill_step_slowest", std::ranges::max(steps), "ms");
    Print_First_And_Median("bill_step", std::move(steps));
}

void Time_Bill_Window()
{
    Print_First_And_Median("bill_open", quick_runs, [] { return Open_Alone("Bill"); });
    Time_Bill_Steps();

    int milk = 8100;
    const auto type_milk = [&] {
        Click_Cell("sprBill", 8, 1);
        Type(QString::number(++milk));
    };
    // Through the question, answered by Enter, to the saved bill.
    Print_First_And_Median("bill_save", quick_runs, [&] {
        Type("{Alt+E}");
        type_milk();
        return Time_Keys("{Alt+S}", "frmBill");
    });
    Type("{Alt+E}");
    Print_First_And_Median("cell_edit", quick_runs, [&] {
        type_milk();
        return Time_Keys("{Enter}", "frmBill");
    });
    Type("{Alt+C}");

    const auto open_list = [] { Type("{Alt+L}"); };
    Print_First_And_Median("list_open", quick_runs,
                           [&] { return Time_Dialog("frmBillList", open_list, [] {}); });
    // Each key, whether it narrows the list or widens it again.
    Time_Dialog("frmBillList", open_list, [] {
        const QStringList keys = {"1", "2", "{Backspace}", "{Backspace}"};
        int next = 0;
        Print_First_And_Median("list_filter", quick_runs,
                               [&] { return Time_Keys(keys[next++ % keys.size()], "frmBillList"); });
    });
    Print_First_And_Median("bill_print", quick_runs, [] {
        const double time = Time_Keys("{Alt+P}", "frmReport");
        Type("{Esc}");
        return time;
    });
}

void Open_Report_Of_Whole_Year(const QString& caption)
{
    Open_Alone(caption);
    Fill("dtpFromDate", Opening_Date);
    Fill("dtpToDate", Closing_Date);
}

double Save_Pdf()
{
    // Of this run alone: several may run at once on one machine.
    desktop->path =
        QDir::temp().filePath(QString("corvanel-bench-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(desktop->path);
    const double time = Time_Keys("{Alt+D}", "frmReport");
    if (!QFile::exists(desktop->path))
        throw std::runtime_error("The report was not saved as PDF.");
    QFile::remove(desktop->path);
    return time;
}

// The refusal to delete a vehicle that bills name, up to its box.
double Refuse_Delete()
{
    const std::size_t before = desktop->messages.size();
    const double start = desktop->Now_Ms();
    Click("cmdDelete");
    if (desktop->messages.size() != before + 1 || !desktop->messages.back().text.contains(" is used in ")) {
        QString shown = Text_Of("lblCode") + ':';
        for (auto message = desktop->messages.begin() + before; message != desktop->messages.end(); ++message)
            shown += ' ' + message->text;
        throw std::runtime_error(("Deleting a vehicle in use was not refused. " + shown).toStdString());
    }
    desktop->messages.pop_back();
    return desktop->box_painted_ms - start;
}

void Time_Reports()
{
    Print_First_And_Median("report", slow_runs, [] {
        Open_Report_Of_Whole_Year("Bill Details");
        return Time_Keys("{Alt+P}", "frmReport") - report_wait_ms;
    });
    Print_First_And_Median("report_pdf", slow_runs, [&] { return Save_Pdf(); });
    const Document& pages = dynamic_cast<frmReport&>(*Front_Window()).Shown();
    Print_Least("report_pdf_floor", slow_runs, [&] { return Time_Pdf_Floor(pages); });
    Print("report_pages", pages.Page_Count(), "pages");
    Type("{Esc}");

    Open_Report_Of_Whole_Year("Vehiclewise Bill Details");
    Print_First_And_Median("vehiclewise", quick_runs,
                           [] { return Time_Keys("{Alt+S}", "frmReportVehilewiseBillDetails"); });
    // After the report, so that its work table is searched too.
    Open_Alone("Vehicle Reg. No.");
    Click("cmdFirst");
    Click("cmdNext"); // the second vehicle, which has bills in every year
    Print_First_And_Median("in_use", quick_runs, [&] { return Refuse_Delete(); });
}

void Time_Upkeep()
{
    Workspace::Current().Close_All();
    const Database general = Open_General_Database();
    general.Insert("FinancialYear",
                   {{"YearCode", "B"}, {"OpeningYear", Read_Whole(Current_Opening_Year) + 1}});
    In_Dialog("frmPassword", [] { Type(Database_Password + "{Enter}"); });
    In_Dialog("frmYearEndProcess", [] {
        Print_First_And_Median("year_end", slow_runs, [] {
            // The clerk presses Update again once the window has the focus back from the progress dialog.
            Wait_For("the year-end window to get the focus back",
                     [] { return Front_Window()->isActiveWindow(); });
            return Time_Keys("{Alt+U}", "frmYearEndProcess");
        });
    });
    const QString empty_year = Path_Of_Year_Database(Read_Whole(Current_Opening_Year) + 1) + ".empty";
    Copy_File(Path_Of_Year_Database(Read_Whole(Current_Opening_Year) + 1), empty_year);
    Run_Toolbar_Command("Year End Process");
    Print_Least("year_end_floor", slow_runs, [&] { return Time_Year_End_Floor(empty_year); });
    QFile::remove(empty_year);
    general.Execute("DELETE FROM FinancialYear WHERE YearCode = 'B'");

    // On a disk at rest, as the floor's copies are, with the year-end's writes behind it. Each exit writes a
    // backup of its own, minutes after the one before, as the floor writes a new file.
    ::sync();
    Print_First_And_Median("backup", slow_runs, [] {
        for (QDirIterator earlier(In_Application_Folder("Backup"), {"*.BTB"}, QDir::Files,
                                  QDirIterator::Subdirectories);
             earlier.hasNext();)
            QFile::remove(earlier.next());
        return Time(Auto_Data_Backup);
    });
    Print_Least("backup_floor", slow_runs, Time_Backup_Floor);
}

} // namespace

void Time_Operations(BenchDesktop& bench_desktop, const QString& admin_password)
{
    desktop = &bench_desktop;
    std::unique_ptr<frmMain> window;
    Log_In(window, admin_password);
    Time_Bill_Window();
    Time_Reports();
    Time_Upkeep();
}

void Measure_Memory(BenchDesktop& bench_desktop, const QString& admin_password)
{
    desktop = &bench_desktop;
    std::unique_ptr<frmMain> window;
    Log_In(window, admin_password);
    Open_Alone("Bill");
    Time_Dialog(
        "frmBillList", [] { Type("{Alt+L}"); }, [] { Type("1"); });
    Time_Keys("{Alt+P}", "frmReport");
    for (const char* report : {"Bill Details", "Billing Status", "Pay-Mode Details"}) {
        Open_Report_Of_Whole_Year(report);
        Time_Keys("{Alt+P}", "frmReport");
        Save_Pdf();
    }
    Open_Report_Of_Whole_Year("Vehiclewise Bill Details");
    Time_Keys("{Alt+S}", "frmReportVehilewiseBillDetails");
    const auto peak = QRegularExpression(R"(VmHWM:\s*(\d+) kB)").match(Read_File("/proc/self/status"));
    Print("memory", peak.captured(1).toDouble() / 1024, "MB");
}

} // namespace corvanel
