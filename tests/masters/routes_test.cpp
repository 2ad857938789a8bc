/*
 * Tests the route window and the batch edit of route figures, which work on the same RouteDetails
 * rows and may be open together. Most tests type into one window, change the tables behind its
 * back or make a statement fail, then check both screen and tables. Edit reads the record again,
 * and Save refuses when the stored record has changed since. A route and its rows in
 * RouteDetails_Tollgate are written or removed as a unit.
 */
#include "masters/batch_rates.h"
#include "masters/route_details.h"
#include "support/window_test.h"

#include <QApplication>
#include <QClipboard>

namespace corvanel {
namespace {

class Routes : public WindowTest {
protected:
    // Anekal points to destination 9, which does not exist, and has no tollgates. Malur passes
    // tollgate 3 before tollgate 1, so sorting by code would show. Its rate type is in capitals,
    // unlike the form the window stores.
    Routes()
    {
        Add_Rows("DestinationDetails", "Code, Name", {"1|Hosur Dairy", "2|Mandya Dairy"});
        Add_Rows("TollgateNames", "Code, Name, Amount", {"1|Attibele|35", "2|[B]idadi|50", "3|Kengeri|20"});
        Add_Rows(
            "RouteDetails",
            "Code, Name, ReturnRoute, TotalKms, RatePerKM, RatePerKG, ReturnAmount, DestinationCode, Default_Rate_Type",
            {"1|Anekal|Back|100000|5|0|150.5|9|Rate/Km", "2|Malur||80|6|0.5|0|2|RATE/KG"});
        Add_Rows("RouteDetails_Tollgate", "ParentCode, SlNo, TollgateCode", {"2|1|3", "2|2|1"});
    }

    // Sorted by route and then by serial number, so the lines also prove the order of the
    // tollgates on a route.
    static QStringList Stored_Tollgates()
    {
        return Lines("SELECT * FROM RouteDetails_Tollgate ORDER BY 1, 2");
    }
    // Reads the raw figures, since the grid rounds: a stored 150.5 appears there as 151.
    static QStringList Stored_Figures()
    {
        return Lines("SELECT TotalKms, RatePerKM, RatePerKG, ReturnAmount FROM RouteDetails");
    }
};

TEST_F(Routes, ARouteIsEnteredByKeyboardWithItsTollgatesInOrder)
{
    Open<frmRouteDetails>();
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("Kengeri|20", "Attibele|35"));

    Type(
        "{Alt+N}Kolar{Enter}Kolar's return{Enter}120{Enter}5.5{Enter}.4{Enter}450{Enter}{Right}{Enter}{Tab}");
    // The first letters are enough to pick an entry, brackets included. A text that matches
    // nothing leaves its cell blank, so the third row is still free for the next line.
    Type("[b{Enter}[n{Enter}nowhere{Enter}");
    Fill_Cell("sprTollgate", 1, 3, "attibele");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("[B]idadi|50", "[None]|0", "Attibele|35", "|0"));
    Click_Cell("sprTollgate", 2, 3);
    Type("{F6}");
    EXPECT_EQ(Focused(), "cmdMove_Up");
    EXPECT_THAT(Text_Of("lblKeys"), Has("F6"));
    EXPECT_TRUE(Control("lblKeys")->isVisible());
    // Two presses of the button take Attibele from row 3 to the top and the third changes nothing.
    // The [None] row is left out on saving and the serial numbers close up, giving 1 for Attibele
    // and 2 for [B]idadi.
    Type("{Space}{Space}{Space}{Alt+S}");

    EXPECT_EQ(Line_Of("SELECT * FROM RouteDetails WHERE Code = 3"),
              "3|Kolar|Kolar's return|120|5.5|0.4|450|2|Rate/Kg");
    EXPECT_THAT(Stored_Tollgates(), ElementsAre("2|1|3", "2|2|1", "3|1|1", "3|2|2"));
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("Attibele|35", "[B]idadi|50"));
}

TEST_F(Routes, ATollgatePastedWithBlanksIsFoundInItsList)
{
    Open<frmRouteDetails>();
    Type("{Alt+N}");
    QApplication::clipboard()->setText(" Kengeri \r\n");
    Fill_Cell("sprTollgate", 1, 1, "{Ctrl+V}");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("Kengeri|20", "|0"));
}

TEST_F(Routes, ARowWhoseTollgateIsTakenAwayKeepsNoAmount)
{
    Open<frmRouteDetails>();
    Type("{Alt+E}");
    // Clearing a cell keeps its row on screen with amount 0. Saving skips the row, so Attibele
    // moves from serial number 2 to 1.
    Fill_Cell("sprTollgate", 1, 1, "{Del}");
    Fill_Cell("sprTollgate", 1, 3, "{Del}");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("|0", "Attibele|35", "|0"));
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Route Details?"));
    EXPECT_THAT(Stored_Tollgates(), ElementsAre("2|1|1"));
}

TEST_F(Routes, TheChecksComeInTheirOrder)
{
    Open<frmRouteDetails>();
    Click("cmdFirst");
    EXPECT_EQ(Text_Of("cboDestination"), "");
    // Each refusal stops at the first failed check and puts the cursor where the next keys belong.
    // Anekal's own name is not a duplicate of itself, so the second attempt gets as far as the
    // return route.
    Type("{Alt+E}malur{Alt+S}");
    Type("Anekal{Enter} {Alt+S}");
    Type("Back{Enter}{Enter}{Enter}{Enter}0{Alt+S}");
    Type("1{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Route Name already used.", "Return route should not be empty",
                                        "Invalid Return Amount", "Select Destination"));
    EXPECT_EQ(Focused(), "cboDestination");
}

TEST_F(Routes, AMasterDeletedMeanwhileIsRefusedAndNoLongerOffered)
{
    Open<frmRouteDetails>();
    Type("{Alt+N}Kolar");
    Fill_Cell("sprTollgate", 1, 1, "[b");
    // Destination 2 keeps its code but now bears another name, as if the code had been given out
    // again. A match on the code alone would quietly send the route to the wrong dairy.
    Open_Database().Execute_Script("UPDATE DestinationDetails SET Name = 'Took its code' WHERE Code = 2;"
                                   "DELETE FROM TollgateNames WHERE Code = 2");
    Type("{Alt+S}");
    Choose("cboDestination", "Took its code");
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Select Destination", Has("Select Tollgate in Row no. 1")));
    // After the refusal the cell offers the tollgates as they are now stored, without the deleted
    // one.
    EXPECT_THAT(Control<Grid>("sprTollgate")->Cell_At(1, 1).items,
                ElementsAre("[None]", "Attibele", "Kengeri"));
}

TEST_F(Routes, ATollgateRenamedMeanwhileStaysOnTheRoute)
{
    Open<frmRouteDetails>();
    // The rename happens before Edit, which reads the tollgates again by code, so the new name
    // appears and the route keeps code 3.
    Open_Database().Execute("UPDATE TollgateNames SET Name = 'Kengeri Gate' WHERE Code = 3");
    Type("{Alt+E}");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("Kengeri Gate|20", "Attibele|35", "|0"));
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Route Details?"));
    EXPECT_THAT(Stored_Tollgates(), ElementsAre("2|1|3", "2|2|1"));
}

TEST_F(Routes, TollgatesThatCannotBeReadAreReportedAfterThoseThatCould)
{
    // The amount is too large to be read as money. Attibele is Malur's second tollgate, so Kengeri
    // has already been listed when reading stops.
    Open_Database().Execute("UPDATE TollgateNames SET Amount = 1e300 WHERE Code = 1");
    Open<frmRouteDetails>();
    EXPECT_THAT(Messages(),
                ElementsAre(AllOf(Has("Route Details: Error in FillFields_Details().\nDescription: "),
                                  testing::Not(Has("Query")))));
    EXPECT_EQ(Text_Of("txtName") + ' ' + Text_Of("lblRecPosition"), "Malur 2/2");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("Kengeri|20"));
    // With part of its tollgates unread, the route can be neither edited nor deleted. Anekal has
    // none to read, so both buttons return there.
    EXPECT_EQ(Enabled("cmdNewSave cmdEditCancel cmdDelete cmdFirst"), "cmdNewSave cmdFirst");

    Click("cmdFirst");
    EXPECT_EQ(Enabled("cmdEditCancel cmdDelete"), "cmdEditCancel cmdDelete");
    // Hands the unreadable tollgate to Anekal while it is on show. Edit then meets the error,
    // falls back to view mode and leaves the stored rows alone.
    Open_Database().Execute("UPDATE RouteDetails_Tollgate SET ParentCode = 1 WHERE TollgateCode = 1");
    Type("{Alt+E}");
    EXPECT_THAT(Messages(), ElementsAre(Has("FillFields_Details"), Has("FillFields_Details")));
    EXPECT_EQ(Text_Of("cmdNewSave") + ' ' + Enabled("cmdEditCancel"), "&New ");
    EXPECT_THAT(Stored_Tollgates(), ElementsAre("1|2|1", "2|1|3"));
}

TEST_F(Routes, ARouteAndItsTollgatesAreSavedAndDeletedTogether)
{
    Open<frmRouteDetails>();
    // The route itself is stored before its tollgate fails, so two remaining routes prove that it
    // was taken back. The failed delete must likewise leave Malur in place.
    Fail_On("INSERT ON RouteDetails_Tollgate");
    Type("{Alt+N}Kolar");
    Fill_Cell("sprTollgate", 1, 1, "a");
    Type("{Alt+S}{Alt+C}");
    Stop_Failing();
    Fail_On("DELETE ON RouteDetails_Tollgate");
    Type("{Alt+D}");
    EXPECT_EQ(Messages().filter("the disk gave up").size(), 2);
    EXPECT_EQ(Text_Of("lblRecPosition"), "2/2");
    EXPECT_EQ(Stored_Figures().size(), 2);

    Stop_Failing();
    Type("{Alt+D}");
    EXPECT_EQ(Line_Of("SELECT Name FROM RouteDetails"), "Anekal");
    EXPECT_THAT(Stored_Tollgates(), IsEmpty());
}

TEST_F(Routes, TheBatchEditWritesOnlyWhatWasTyped)
{
    Open<frmSettings_Batch_Edit_Route_Rate_Per_Km>();
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Anekal|100000|5.00|0.00|151", "Malur|80|6.00|0.50|0"));
    Type("{Alt+E}1{Enter}{Esc}");
    // Changed between two edits, so the second Edit must pick up 85. It also has to survive the
    // save, because that cell is not typed in.
    Open_Database().Execute("UPDATE RouteDetails SET TotalKms = 85 WHERE Code = 2");

    Type("{Alt+E}{Tab}5.25{Down}7{Enter}{Enter}99");
    // Fails where a return amount is written, which is needed for Malur's 99 but not for Anekal's
    // 5.25. That the 5.25 is missing afterwards too shows that the batch is stored whole or not at
    // all.
    Fail_On("UPDATE OF ReturnAmount ON RouteDetails");
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Settings: Batch Edit-Route Rate Per KM/KG?",
                                        Has("Query: UPDATE RouteDetails")));
    EXPECT_THAT(Stored_Figures(), ElementsAre("100000|5|0|150.5", "85|6|0.5|0"));

    Stop_Failing();
    Type("{Alt+S}");
    // Anekal's 150.5 is intact: writing back its untouched cell would have stored the rounded 151.
    EXPECT_THAT(Stored_Figures(), ElementsAre("100000|5.25|0|150.5", "85|7|0.5|99"));
    EXPECT_EQ(Text_Of("cmdEditSave"), "&Edit");
}

TEST_F(Routes, EitherWindowEditsWhatTheOtherStoredMeanwhile)
{
    Open<frmSettings_Batch_Edit_Route_Rate_Per_Km>();
    Click_Cell("sprRoute", 2, 2);
    Open<frmRouteDetails>();
    Type("{Alt+D}{Alt+N}Kolar");
    Choose("cboDestination", "Hosur Dairy");
    Type("{Alt+S}");
    // Kolar takes over code 2 from the deleted Malur. The steps below rely on this, hence the
    // assertion.
    ASSERT_EQ(Line_Of("SELECT Name FROM RouteDetails WHERE Code = 2"), "Kolar");

    Open<frmSettings_Batch_Edit_Route_Rate_Per_Km>();
    Type("{Alt+E}");
    EXPECT_EQ(Rows_Of("sprRoute").last(), "Kolar|0|0.00|0.00|0");
    // Goes into the cell clicked at the start, Total Kms in row 2, which now belongs to Kolar.
    Type("45{Alt+S}");

    Open<frmRouteDetails>();
    Type("{Alt+E}Kolar Town{Alt+S}");
    EXPECT_EQ(Line_Of("SELECT Name, TotalKms FROM RouteDetails WHERE Code = 2"), "Kolar Town|45");
}

TEST_F(Routes, NeitherWindowSavesOverWhatWasStoredElsewhereSinceEdit)
{
    Open<frmRouteDetails>();
    Type("{Alt+E}{Alt+S}");
    Click("cmdFirst");
    Type("{Alt+E}Anekal Road");
    // Opens without complaint although the route window is in edit mode, so both can hold entries
    // for the same route.
    Open<frmSettings_Batch_Edit_Route_Rate_Per_Km>();
    Type("{Alt+E}500{Tab}{Tab}2{Alt+S}");
    ASSERT_THAT(Stored_Figures(), ElementsAre("500|5|2|150.5", "80|6|0.5|0"));

    Open<frmRouteDetails>();
    // Refused before the question is asked, with the entries kept and the cursor on Cancel. Saving
    // again is no way round it, as Cancel is what loads the stored 500 and 2.00.
    Type("{Alt+S}");
    EXPECT_EQ(Text_Of("txtName") + ' ' + Text_Of("txtTotalKms"), "Anekal Road 100000");
    EXPECT_EQ(Focused(), "cmdEditCancel");
    Type("{Alt+S}{Alt+C}");
    EXPECT_THAT(Messages(),
                ElementsAre("Save Route Details?", "Save Settings: Batch Edit-Route Rate Per KM/KG?",
                            Has("changed in another window since Edit"),
                            Has("changed in another window since Edit")));
    EXPECT_EQ(Text_Of("txtName") + ' ' + Text_Of("txtTotalKms") + ' ' + Text_Of("txtRatePerKG"),
              "Anekal 500 2.00");
    Type("{Alt+E}Anekal Road");
    // Anekal's destination does not exist, so the save would be refused without a choice here.
    Choose("cboDestination", "Hosur Dairy");
    Type("{Alt+S}");
    EXPECT_EQ(Line_Of("SELECT Name, TotalKms, RatePerKG FROM RouteDetails WHERE Code = 1"),
              "Anekal Road|500|2");

    Open<frmSettings_Batch_Edit_Route_Rate_Per_Km>();
    Type("{Alt+E}7");
    // A different column from the one being typed in, yet the save is refused all the same. The
    // grid goes on showing the old 5.00 until Cancel.
    Open_Database().Execute("UPDATE RouteDetails SET RatePerKM = ? WHERE Code = 1", {Rs("9")});
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Route Details?", Has("changed in another window since Edit")));
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Anekal Road|7|5.00|2.00|151", "Malur|80|6.00|0.50|0"));
    Type("{Alt+C}");
    EXPECT_EQ(Rows_Of("sprRoute").first(), "Anekal Road|500|9.00|2.00|151");
    EXPECT_THAT(Stored_Figures(), ElementsAre("500|9|2|150.5", "80|6|0.5|0"));
}

} // namespace
} // namespace corvanel
