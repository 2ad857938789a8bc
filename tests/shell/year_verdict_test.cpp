/*
 * Works the real windows against a year database whose check is held back, and tests reads,
 * writes, backups and new windows before and after the verdict. Start hands the check a callback
 * that blocks on a semaphore, so the verdict stays Pending until Release. A test that needs damage
 * calls Damage_The_Year before Start, while the database is closed. Reading Messages also empties
 * them, so an expectation on them sees only what came since the last one.
 */
#include "common/workspace.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
#include "payments/pay_mode.h"
#include "payments/receipt.h"
#include "platform/files.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "support/clerk.h"
#include "support/data_test.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTimer>

#include <semaphore>

namespace corvanel {
namespace {

using testing::Not;

const QString waiting_caption = "Checking the year, in MB";

// The program as it starts, with the check of the year held until `Release`.
class YearCheck : public DataTest {
protected:
    YearCheck()
    {
        Add_Rows("VehicleTypes", "Code, Name, ExcessMilk", {"1|Tanker|1"});
        Add_Rows("VehicleRegNo", "Code, Name, StdKgsPerLoad", {"1|KA-01|800"});
        Add_Rows("DestinationDetails", "Code, Name", {"1|Hosur Dairy"});
        Add_Rows("RouteDetails", "Code, Name, TotalKms, RatePerKM, DestinationCode, Default_Rate_Type",
                 {"1|Anekal|100|5|1|Rate/Km"});
        Add_Rows(
            "Bill",
            "Code, BillNo, GrandTotal, VehicleTypeCode, VehicleRegNoCode, DestinationCode, TotalKms, "
            "PeriodFrom, PeriodTo, Cancelled",
            {"1|30|1000|1|1|1|100|2024-04-01|2024-04-15|0", "2|31|2000|1|1|1|200|2024-04-16|2024-04-30|0"});
        Add_Rows(
            "Receipt",
            "Code, ReceiptNo, BillCode, BillNo, BillAmount, TotalAmount, VehicleRegNoCode, DestinationCode",
            {"1|1|1|30|1000|1000|1|1"});
        // Pages that no window reads, where the damage goes.
        Open_Database().Execute_Script("CREATE TABLE Filler (Text TEXT)");
        // Added last, 200 texts of 300 characters take at least 60,000 bytes. Damage_The_Year
        // counts back only 20 pages of 1024 bytes, 20,480 in all, so the page it zeroes falls
        // among these rows.
        Add_Rows("Filler", "Text", QStringList(200, QString(300, 'x')));
        // Closed so that Damage_The_Year can replace the file with no connection open on it, and
        // the check starts from what is on disk.
        Database::Close_All();
    }

    // A test that ends early, say at a failed ASSERT, would otherwise leave the check blocked on
    // the semaphore.
    ~YearCheck() override { Release(); }

    // A page of Filler's turned to zeros, as a disk may leave it.
    static void Damage_The_Year()
    {
        constexpr qsizetype page = 1024;
        QByteArray year = Read_File(Year_Database_Path);
        year.replace(year.size() - 20 * page, page, QByteArray(page, '\0'));
        Delete_File(Year_Database_Path);
        Create_Private_File(Year_Database_Path, year);
    }

    // `before_login` runs once the check has begun, as the splash shows; `at_login` while the login is up.
    void Start(
        const std::function<void()>& at_login = [] {}, const std::function<void()>& before_login = [] {})
    {
        Set_Basic_Values();
        Check_Working_Year([this] { held.acquire(); });
        before_login();
        window = std::make_unique<frmMain>();
        // Registered before window->Start, which brings up the login: the work runs from a timer
        // while that dialog is open.
        In_Dialog("frmLogin", [&] {
            at_login();
            Type("admin{Tab}" + admin_password + "{Enter}");
        });
        window->Start();
        Settle();
    }

    void Release()
    {
        // The timer, a test and the destructor may each call this. The exchange lets only the
        // first call through, as a binary semaphore must not be raised above 1.
        if (!std::exchange(released, true))
            held.release();
    }

    // Keeps handling events until the verdict is in. Call Release first: a check still held stays
    // Pending, and this would never return.
    static void Await_Verdict()
    {
        while (Verdict_Of(Year_Database_Path) == Verdict::Pending)
            Settle();
    }

    // Lets the check go on once a write waits for it under its progress dialog, and runs `meanwhile` then.
    void Release_When_A_Write_Waits(const std::function<void()>& meanwhile = [] {})
    {
        // `meanwhile` is copied because the timer outlives this call. A second call adds its
        // callback to the earlier one, which stays connected.
        watch.callOnTimeout([this, meanwhile] {
            for (const QWidget* dialog : QApplication::topLevelWidgets())
                if (qobject_cast<const QProgressDialog*>(dialog) &&
                    dialog->windowTitle() == waiting_caption) {
                    // Stopped first, so that events handled inside `meanwhile` cannot set it off
                    // again.
                    watch.stop();
                    meanwhile();
                    Release();
                }
        });
        watch.start(0);
    }

    static QString Fault()
    {
        return "The database file " + Year_Database_Path +
               " is damaged. Bring it back from a backup with Tools > Restore.";
    }

    // Destroyed before the DataTest destructor runs, so the window is gone when that closes the
    // databases.
    std::unique_ptr<frmMain> window;
    QTimer watch;

private:
    std::binary_semaphore held{0};
    bool released = false;
};

TEST_F(YearCheck, TheLoginComesWhileTheYearIsCheckedAndAWriteWaitsForTheVerdict)
{
    bool logged_in = false;
    std::optional<QString> while_waiting;
    Release_When_A_Write_Waits([&] {
        EXPECT_TRUE(logged_in) << "The start waited for the check.";
        // A read goes through while the write waits: the count is still 1, as Van is not yet
        // stored.
        while_waiting = Line_Of("SELECT count(*) FROM VehicleTypes");
    });
    Start([&] {
        EXPECT_EQ(Verdict_Of(Year_Database_Path), Verdict::Pending);
        logged_in = true;
    });
    EXPECT_TRUE(window->isVisible() && Is_Admin_User);

    Run_Toolbar_Command("Vehicle Types");
    Settle();
    Type("{Alt+N}Van{Alt+S}");
    // Without a progress dialog this would hold no value, so it also proves that the save did
    // wait.
    EXPECT_EQ(while_waiting, "1");
    EXPECT_EQ(Verdict_Of(Year_Database_Path), Verdict::Sound);
    EXPECT_THAT(Lines("SELECT Name FROM VehicleTypes ORDER BY Code"), ElementsAre("Tanker", "Van"));

    // Once the year is known to be sound, a write waits for nothing.
    Release_When_A_Write_Waits([] { ADD_FAILURE() << "A write waited for a verdict already known."; });
    Type("{Alt+N}Lorry{Alt+S}");
    EXPECT_EQ(Line_Of("SELECT count(*) FROM VehicleTypes"), "3");
    EXPECT_THAT(Messages(), ElementsAre(Has("Save"), Has("Save")));
}

TEST_F(YearCheck, AYearFoundDamagedBeforeAnyWindowOpensOpensNoneAndIsNotBackedUp)
{
    Damage_The_Year();
    const QByteArray damaged = Read_File(Year_Database_Path);
    const QString told = "The data of financial year 2024 - 2025 cannot be opened.\n" + Fault();
    // Found while the splash shows, it is told once the login is up.
    Start([&] { EXPECT_THAT(Messages(), ElementsAre(told)); },
          [this] {
              // The hold keeps the finding back although the verdict is already in. The test does
              // not lift it itself, so the message has to come through the start.
              Hold_Telling(true);
              Release();
              Await_Verdict();
              EXPECT_THAT(Messages(), IsEmpty());
          });

    for (const QString caption :
         {"Bill", "Receipt", "Pay-Mode", "Bill Details", "Billing Status", "Pay-Mode Details",
          "Vehiclewise Bill Details", "Route Details", "Vehicle Types", "Destination Details",
          "Vehicle Reg. No.", "Tollgate Names", "Settings: Batch Edit-Route Rate Per KM/KG", "Alert Message",
          "Alert Settings", "Your Profile", "Financial Year - Edit", "Year End Process"}) {
        In_Dialog("frmPassword", [] { ADD_FAILURE() << "The password was asked for."; });
        Run_Toolbar_Command(caption);
        Settle();
        // The watch for the password is still pending, which proves that the dialog never came.
        // Taking it also clears the queue, where it would otherwise stand in front of later
        // watches and keep them from running.
        EXPECT_THAT(Take_Missed_Dialogs(), ElementsAre("frmPassword"));
        EXPECT_THAT(Messages(), ElementsAre(told)) << caption.toStdString();
        EXPECT_THAT(Workspace::Current().Forms(), IsEmpty()) << caption.toStdString();
    }
    Run_Toolbar_Command("Backup");
    EXPECT_THAT(Messages(), ElementsAre(Has("was not backed up")));
    Run_Toolbar_Command("General Options");
    EXPECT_THAT(Workspace::Current().Forms(), testing::SizeIs(1));
    ASSERT_TRUE(Workspace::Current().Close_All());

    window->close();
    EXPECT_THAT(
        Messages(),
        ElementsAre("Financial year 2024 - 2025 was not backed up: nothing was changed.\n" + Fault()));
    EXPECT_FALSE(QDir(In_Application_Folder("Backup")).exists());
    EXPECT_EQ(Read_File(Year_Database_Path), damaged);
}

// The windows were opened while the check ran: once it has found the year damaged, nothing they do writes.
TEST_F(YearCheck, WindowsOpenedWhileTheYearIsCheckedWriteNothingOnceItIsFoundDamaged)
{
    Damage_The_Year();
    const QByteArray damaged = Read_File(Year_Database_Path);
    Start();
    // Bill is opened last, so it is in front and gets the keys typed below.
    for (const QString caption : {"Pay-Mode", "Receipt", "Bill"})
        Run_Toolbar_Command(caption);
    Settle();
    ASSERT_THAT(Workspace::Current().Forms(), testing::SizeIs(3));
    EXPECT_THAT(Messages(), IsEmpty());

    const QString refused = "Nothing was written into the data of financial year 2024 - 2025.\n" + Fault();
    // The save waits for the verdict, and is then refused: told once, with the entries still on show.
    Type("{Alt+N}{Enter}01042024{Enter}15042024{Enter}{Down}{Enter}{Down}{Enter}{Down}");
    Click_Cell("sprRoute", 5, 1);
    // The check is still held here, so the save meets a Pending verdict. The timer releases the
    // check from under the progress dialog, and Type returns after the refusal.
    Release_When_A_Write_Waits();
    Type("{Alt+S}");
    EXPECT_EQ(Verdict_Of(Year_Database_Path), Verdict::Damaged);
    EXPECT_THAT(Messages(), ElementsAre("Save Bill Details?", refused));
    EXPECT_THAT(Rows_Of("sprBill"), testing::SizeIs(1));
    Type("{Alt+C}{Alt+C}");

    // Each later write is refused at once.
    Workspace::Current().Show<frmReceipt>();
    Settle();
    Type("{Alt+N}");
    // Bill 30 already has receipt 1 from the constructor; bill 31 has none.
    Choose("cboBillNo", "31");
    Type("{Tab}{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Receipt Details?", refused));
    Type("{Alt+C}{Alt+D}");
    // Both questions are asked before the write is tried, and the refusal is told again for this
    // write.
    EXPECT_THAT(Messages(), ElementsAre("Delete Receipt Details?", "Are you sure?", refused));
    Type("{Alt+C}");

    Workspace::Current().Show<frmPayMode>();
    Settle();
    Type("{Alt+N}75{Tab}{Right}{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Pay-Mode Details?", refused));
    Type("{Alt+C}");
    ASSERT_TRUE(Workspace::Current().Close_All());

    window->close();
    EXPECT_THAT(Messages(), ElementsAre(Has("was not backed up")));
    EXPECT_EQ(Read_File(Year_Database_Path), damaged);
}

} // namespace
} // namespace corvanel
