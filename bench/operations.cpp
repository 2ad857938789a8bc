#include "bench/operations.h"

#include "bench/bench_desktop.h"
#include "bench/figures.h"
#include "bench/floors.h"
#include "common/report_viewer.h"
#include "common/workspace.h"
#include "data/procedures.h"
#include "data/state.h"
#include "data/working_year.h"
#include "platform/database_files.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "support/clerk.h"
#include "upkeep/backup_restore.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

// Whether the time counts the waits of a message box: from its painting until it takes the keys, and from
// its answer until the window beneath takes them back. The user reads a box meanwhile; a question that is
// part of the work, as Save's is, counts.
enum class Boxes { Left_Out, Counted };

double Time(const Step& step, Boxes boxes = Boxes::Left_Out)
{
    const double waited = desktop->answer_wait_ms;
    QElapsedTimer timer;
    timer.start();
    step();
    Settle();
    const double time = Milliseconds(timer);
    return boxes == Boxes::Counted ? time : time - (desktop->answer_wait_ms - waited);
}

// Times `keys`, which must bring `window` to the front.
double Time_Keys(const QString& keys, const QString& window, Boxes boxes = Boxes::Left_Out)
{
    const double time = Time([&] { Type(keys); }, boxes);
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
        return Time_Keys("{Alt+S}", "frmBill", Boxes::Counted);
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
    const auto before = std::ssize(desktop->messages);
    const double start = desktop->Now_Ms();
    Click("cmdDelete");
    if (std::ssize(desktop->messages) != before + 1 ||
        !desktop->messages.back().text.contains(" is used in ")) {
        QString shown = Text_Of("lblCode") + ':';
        for (auto message = desktop->messages.begin() + before; message != desktop->messages.end(); ++message)
            shown += ' ' + message->text;
        throw std::runtime_error(("Deleting a vehicle in use was not refused. " + shown).toStdString());
    }
    desktop->messages.pop_back();
    return desktop->box_painted_ms - start;
}

// A whole year's report, from Print to its first page painted, less the pause that the window makes.
double Print_Whole_Year(const QString& caption, const QString& report_type = {})
{
    Open_Report_Of_Whole_Year(caption);
    if (!report_type.isEmpty())
        Choose("cboReportType", report_type);
    const bool pauses = caption != "Pay-Mode Details";
    return Time_Keys("{Alt+P}", "frmReport") - (pauses ? report_wait_ms : 0);
}

void Time_Other_Reports()
{
    Print_First_And_Median("billing_status", slow_runs, [] { return Print_Whole_Year("Billing Status"); });
    Print_First_And_Median("pay_mode", slow_runs, [] { return Print_Whole_Year("Pay-Mode Details"); });
    // Both charges types fill the same rows; their layouts differ.
    const QStringList charges = {"Tollgate & Halting", "Tollgate, Halting & Others"};
    int run = 0;
    Print_First_And_Median("charges", slow_runs,
                           [&] { return Print_Whole_Year("Bill Details", charges[run++ % charges.size()]); });
    Type("{Esc}");
}

void Time_Reports()
{
    Print_First_And_Median("report", slow_runs, [] { return Print_Whole_Year("Bill Details"); });
    Print_First_And_Median("report_pdf", slow_runs, [&] { return Save_Pdf(); });
    const Document& pages = dynamic_cast<frmReport&>(*Front_Window()).Shown();
    Print_Median("report_pdf_floor", slow_runs, [&] { return Time_Pdf_Floor(pages); });
    Print("report_pages", pages.Page_Count(), "pages");
    Type("{Esc}");
    Time_Other_Reports();

    Open_Report_Of_Whole_Year("Vehiclewise Bill Details");
    Print_First_And_Median("vehiclewise", quick_runs,
                           [] { return Time_Keys("{Alt+S}", "frmReportVehilewiseBillDetails"); });
    // After the report, so that its work table is searched too.
    Open_Alone("Vehicle Reg. No.");
    Click("cmdFirst");
    Click("cmdNext"); // the second vehicle, which has bills in every year
    Print_First_And_Median("in_use", quick_runs, [&] { return Refuse_Delete(); });
}

// Makes the next year a year-end's target for `work`, as the clerk would have made it.
void With_Next_Year_Listed(const Step& work)
{
    Workspace::Current().Close_All();
    const Database general = Open_General_Database();
    general.Insert("FinancialYear",
                   {{"YearCode", "B"}, {"OpeningYear", Read_Whole(Current_Opening_Year) + 1}});
    work();
    general.Execute("DELETE FROM FinancialYear WHERE YearCode = 'B'");
}

// Each run presses Update in the year-end window, opened once after the database password.
void In_Year_End_Window(const Step& work)
{
    In_Dialog("frmPassword", [] { Type(Database_Password + "{Enter}"); });
    In_Dialog("frmYearEndProcess", work);
    Run_Toolbar_Command("Year End Process");
}

double Year_End()
{
    // The clerk presses Update again once the window has the focus back from the progress dialog.
    Wait_For("the year-end window to get the focus back", [] { return Front_Window()->isActiveWindow(); });
    return Time_Keys("{Alt+U}", "frmYearEndProcess");
}

void Time_Year_End()
{
    With_Next_Year_Listed([] {
        // The first run finds the next year as the sample left it, with no rows; the others find the rows of
        // the run before, which they delete again. Each floor starts where its runs start.
        const QString next_year = Path_Of_Year_Database(Read_Whole(Current_Opening_Year) + 1);
        const QString empty_year = next_year + ".empty";
        Copy_File(next_year, empty_year);
        In_Year_End_Window([] { Print_First_And_Median("year_end", slow_runs, Year_End); });
        Print_Median("year_end_first_floor", slow_runs, [&] { return Time_Year_End_Floor(empty_year); });
        Print_Median("year_end_floor", slow_runs, [&] { return Time_Year_End_Floor(next_year); });
        QFile::remove(empty_year);
    });
}

// Each exit writes a backup of its own, minutes after the one before, as the floor writes a new file.
double Back_Up()
{
    for (QDirIterator earlier(In_Application_Folder("Backup"), {"*.BTB"}, QDir::Files,
                              QDirIterator::Subdirectories);
         earlier.hasNext();)
        QFile::remove(earlier.next());
    return Time(Auto_Data_Backup);
}

// Tools > Backup whole: the staging copy of the year and then its copy into the file chosen, each checked.
double Back_Up_By_Tools()
{
    const QString target = In_Application_Folder("Backup/Chosen.BTB");
    QFile::remove(target);
    desktop->path = target;
    Workspace::Current().Close_All();
    Settle();
    const std::size_t before = desktop->messages.size();
    const double time = Time([] { Run_Toolbar_Command("Backup"); });
    if (!QFile::exists(target))
        throw std::runtime_error(
            ("Tools > Backup saved nothing: " +
             (desktop->messages.size() == before ? QString("no word") : desktop->messages.back().text))
                .toStdString());
    // The restore that follows takes the latest of the exit backups.
    QFile::remove(target);
    return time;
}

QString Latest_Backup()
{
    QString latest;
    for (QDirIterator backup(In_Application_Folder("Backup"), {"*.BTB"}, QDir::Files,
                             QDirIterator::Subdirectories);
         backup.hasNext();)
        if (const QString path = backup.next();
            latest.isEmpty() || QFileInfo(path).lastModified() > QFileInfo(latest).lastModified())
            latest = path;
    if (latest.isEmpty())
        throw std::runtime_error("There is no backup to restore.");
    return latest;
}

// Tools > Restore of the working year from its latest backup, through every question.
double Restore()
{
    desktop->path = Latest_Backup();
    Workspace::Current().Close_All();
    Settle();
    const std::size_t before = desktop->messages.size();
    const double time = Time([] { Run_Toolbar_Command("Restore"); });
    if (desktop->messages.size() == before || desktop->messages.back().text != "Restore Over.")
        throw std::runtime_error(
            ("The restore did not end with its word: " +
             (desktop->messages.size() == before ? QString("nothing") : desktop->messages.back().text))
                .toStdString());
    return time;
}

// Each run makes the year after next from the working one under Financial Year - Edit; between runs that
// year is taken away again.
void Time_New_Year()
{
    Workspace::Current().Close_All();
    const qint64 year = Read_Whole(Current_Opening_Year) + 2;
    std::vector<double> times;
    for (int run = 0; run <= slow_runs; ++run) {
        In_Dialog("frmPassword", [] { Type(Database_Password + "{Enter}"); });
        In_Dialog("frmFinancialYearEntry", [&] {
            Type("{Alt+N}");
            Fill("txtOpeningYear", QString::number(year));
            times.push_back(Time_Keys("{Alt+S}", "frmFinancialYearEntry"));
        });
        Run_Toolbar_Command("Financial Year - Edit");
        if (!QFile::exists(Path_Of_Year_Database(year)))
            throw std::runtime_error("The new financial year was not made.");
        Open_General_Database().Execute("DELETE FROM FinancialYear WHERE OpeningYear = ?", {year});
        Delete_Database(Path_Of_Year_Database(year));
    }
    Print_First_And_Median("new_year", std::move(times));
    Print_Median("new_year_floor", slow_runs, Time_New_Year_Floor);
}

void Time_Upkeep()
{
    Time_Year_End();
    // On a disk at rest, as the floor's copies are, with the year-end's writes behind it.
    ::sync();
    Print_First_And_Median("backup", slow_runs, Back_Up);
    Print_Median("backup_floor", slow_runs, [] { return Time_Checked_Copy_Floor(Year_Database_Path); });
    Print_First_And_Median("tools_backup", slow_runs, Back_Up_By_Tools);
    Print_Median("tools_backup_floor", slow_runs, [] {
        return Time_Checked_Copy_Floor(Year_Database_Path) + Time_Checked_Copy_Floor(Year_Database_Path);
    });
    Print_First_And_Median("restore", slow_runs, Restore);
    Print_Median("restore_floor", slow_runs, [] { return Time_Checked_Copy_Floor(Latest_Backup()); });
    Time_New_Year();
}

// Drops the year's files from the page cache, as after a restart of the computer; nothing else.
void Evict_Year()
{
    Evict_From_Page_Cache(Year_Database_Path);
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
    With_Next_Year_Listed([] { In_Year_End_Window([] { Year_End(); }); });
    Back_Up();
    Restore();
    const auto peak = QRegularExpression(R"(VmHWM:\s*(\d+) kB)").match(Read_File("/proc/self/status"));
    Print("memory", peak.captured(1).toDouble() / 1024, "MB");
}

void Time_Cold(BenchDesktop& bench_desktop, const QString& admin_password)
{
    desktop = &bench_desktop;
    std::unique_ptr<frmMain> window;
    Log_In(window, admin_password);
    Evict_Year();
    Print("bill_open_cold", Open_Alone("Bill"), "ms");
    Evict_Year();
    Print("list_open_cold",
          Time_Dialog(
              "frmBillList", [] { Type("{Alt+L}"); }, [] {}),
          "ms");
    Evict_Year();
    Print("report_cold", Print_Whole_Year("Bill Details"), "ms");
}

} // namespace corvanel
