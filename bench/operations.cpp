#include "bench/operations.h"

#include "common/workspace.h"
#include "data/in_use.h"
#include "data/procedures.h"
#include "data/state.h"
#include "data/working_year.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "support/clerk.h"
#include "upkeep/backup_restore.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iostream>

namespace corvanel {
namespace {

using Step = std::function<void()>;

constexpr int quick_runs = 21;
constexpr int slow_runs = 5;
constexpr double report_wait_ms = 1000;

void Print(const char* name, double figure, const char* unit)
{
    std::cout << name << ' ' << QString::number(figure, 'f', figure < 10 ? 2 : 1).toStdString() << ' ' << unit
              << '\n';
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Time(const Step& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    Settle();
    return Milliseconds(timer);
}

void Print_Median(const char* name, int runs, const std::function<double()>& run)
{
    std::vector<double> times(runs);
    std::ranges::generate(times, run);
    std::ranges::sort(times);
    Print(name, times[runs / 2], "ms");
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
        if (QTest::qWaitForWindowExposed(Front_Window()))
            Settle();
        time = Milliseconds(timer);
        then();
    });
    timer.start();
    open();
    if (!QTest::qWaitForWindowActive(Workspace::Current().window()))
        throw std::runtime_error("The main window did not get the focus back.");
    return time;
}

double Start(std::unique_ptr<frmMain>& window, const QString& admin_password)
{
    window.reset();
    Database::Close_All();
    Set_Basic_Values();
    const auto open = [&] {
        window = std::make_unique<frmMain>();
        window->Start();
    };
    return Time_Dialog("frmLogin", open,
                       [&] { Type(Admin_User_Name + "{Tab}" + admin_password + "{Enter}"); });
}

double Open_Alone(const QString& caption)
{
    Workspace::Current().Close_All();
    Settle();
    return Time([&] { Run_Toolbar_Command(caption); });
}

void Time_Bill_Window()
{
    Print_Median("bill_open", quick_runs, [] { return Open_Alone("Bill"); });
    Control("cmdPrevious")->setFocus();
    Print_Median("bill_step", quick_runs, [] { return Time_Keys("{Space}", "frmBill"); });

    int milk = 8100;
    const auto type_milk = [&] {
        Click_Cell("sprBill", 8, 1);
        Type(QString::number(++milk));
    };
    Print_Median("bill_save", quick_runs, [&] {
        Type("{Alt+E}");
        type_milk();
        return Time_Keys("{Alt+S}", "frmBill");
    });
    Type("{Alt+E}");
    Print_Median("cell_edit", quick_runs, [&] {
        type_milk();
        return Time_Keys("{Enter}", "frmBill");
    });
    Type("{Alt+C}");

    const auto open_list = [] { Type("{Alt+L}"); };
    Print_Median("list_open", quick_runs, [&] { return Time_Dialog("frmBillList", open_list, [] {}); });
    Time_Dialog("frmBillList", open_list, [] {
        Print_Median("list_filter", quick_runs, [] {
            Type("{Backspace}");
            return Time_Keys("1", "frmBillList");
        });
    });
    Print_Median("bill_print", quick_runs, [] {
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

void Time_Reports()
{
    Print_Median("report", slow_runs, [] {
        Open_Report_Of_Whole_Year("Bill Details");
        return Time_Keys("{Alt+P}", "frmReport") - report_wait_ms;
    });
    Open_Report_Of_Whole_Year("Vehiclewise Bill Details");
    Print_Median("vehiclewise", quick_runs,
                 [] { return Time_Keys("{Alt+S}", "frmReportVehilewiseBillDetails"); });
    // After the report, so that its work table is searched too.
    Print_Median("in_use", quick_runs,
                 [] { return Time([] { Is_Master_Code_Used("Vehicle Reg. No.", 9999); }); });
}

void Time_Upkeep()
{
    Workspace::Current().Close_All();
    const Database general = Open_General_Database();
    general.Insert("FinancialYear",
                   {{"YearCode", "B"}, {"OpeningYear", Read_Whole(Current_Opening_Year) + 1}});
    In_Dialog("frmPassword", [] { Type(Database_Password + "{Enter}"); });
    In_Dialog("frmYearEndProcess", [] {
        Print_Median("year_end", slow_runs, [] { return Time_Keys("{Alt+U}", "frmYearEndProcess"); });
    });
    Run_Toolbar_Command("Year End Process");
    general.Execute("DELETE FROM FinancialYear WHERE YearCode = 'B'");

    Print_Median("backup", slow_runs, [] { return Time(Auto_Data_Backup); });
}

} // namespace

void Time_Operations(const QString& admin_password)
{
    std::unique_ptr<frmMain> window;
    Print_Median("start", slow_runs, [&] { return Start(window, admin_password); });
    Time_Bill_Window();
    Time_Reports();
    Time_Upkeep();
}

void Measure_Memory(const QString& admin_password)
{
    std::unique_ptr<frmMain> window;
    Start(window, admin_password);
    Open_Alone("Bill");
    Time_Keys("{Alt+P}", "frmReport");
    const auto peak = QRegularExpression(R"(VmHWM:\s*(\d+) kB)").match(Read_File("/proc/self/status"));
    Print("memory", peak.captured(1).toDouble() / 1024, "MB");
}

} // namespace corvanel
