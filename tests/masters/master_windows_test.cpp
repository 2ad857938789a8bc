/*
 * Drives the master windows by key presses and clicks, then compares what the screen shows with
 * what the database holds. Rows are stored before a window opens, because it shows what it finds
 * at that moment. Messages() hands over what was shown since its last call and starts afresh, so
 * the place of a call decides what it sees. Questions are answered with yes unless desktop.answers
 * says otherwise, which is why most saves and deletes here go through unprompted.
 */
#include "masters/destination_details.h"
#include "masters/tollgate_names.h"
#include "masters/vehicle_reg_no.h"
#include "masters/vehicle_types.h"
#include "platform/settings_store.h"
#include "support/window_test.h"

namespace corvanel {
namespace {

const QString buttons =
    "cmdNewSave cmdEditCancel cmdDelete cmdList cmdClose cmdFirst cmdPrevious cmdNext cmdLast";

class MasterWindows : public WindowTest {
protected:
    // The codes 1, 7 and 2 run against the name order attibele, Hosur, Nelamangala, so a mix-up of
    // the two orders shows. The window opens on the last name, whose code is 1.
    void Open_Three_Tollgates()
    {
        Add_Rows("TollgateNames", "Code, Name, Amount", {"1|Nelamangala|20", "7|attibele|35", "2|Hosur|50"});
        Open<frmTollgateNames>();
    }

    static QString Shown() { return Text_Of("txtName") + ' ' + Text_Of("lblRecPosition"); }
};

TEST_F(MasterWindows, AFirstRecordIsEnteredByKeyboard)
{
    Open<frmTollgateNames>();
    EXPECT_EQ(Enabled(buttons), "cmdNewSave cmdClose");

    Type("{Alt+N}");
    EXPECT_EQ(Enabled(buttons), "cmdNewSave cmdEditCancel");
    // Blanks at the ends and the apostrophe are dropped from the name. The amount loses its letter
    // and its point and stops at eight digits, so the 9 is lost.
    Type(" Hos'ur {Enter}1a2.3456789{Enter}");
    EXPECT_EQ(Focused(), "cmdNewSave");
    Type("{Enter}");

    EXPECT_THAT(Messages(), ElementsAre("Save Tollgate Details?"));
    EXPECT_EQ(Line_Of("SELECT * FROM TollgateNames"), "1|Hosur|12345678");
    EXPECT_EQ(Shown(), "Hosur 1/1");
    EXPECT_EQ(Enabled(buttons + " txtName"), buttons);
    Type("{Esc}");
    EXPECT_THAT(workspace.Forms(), IsEmpty());
}

TEST_F(MasterWindows, BrowsesInNameOrderWithNewRecordsLast)
{
    Open_Three_Tollgates();
    EXPECT_EQ(Shown(), "Nelamangala 3/3");
    // At either end a move shows a message and stays put: Next on 3/3, then Previous on 1/3 after
    // First has gone there.
    Click("cmdNext");
    Click("cmdFirst");
    Click("cmdPrevious");
    EXPECT_THAT(Messages(), ElementsAre("Last Tollgate Details", "First Tollgate Details"));
    EXPECT_EQ(Shown(), "attibele 1/3");

    Type("{Alt+N}Bidadi{Alt+S}");
    // A new record goes to the end although Bidadi sorts second. Its code is the highest one plus
    // one, 7 + 1 = 8, and the amount left empty is stored as 0.
    EXPECT_EQ(Shown(), "Bidadi 4/4");
    EXPECT_EQ(Line_Of("SELECT Code, Amount FROM TollgateNames WHERE Name = 'Bidadi'"), "8|0");

    // The keys for the dialog must be handed over before Alt+L, which opens it.
    In_Dialog("frmList", [] { Type("h{Down}{Enter}"); });
    Type("{Alt+L}");
    EXPECT_EQ(Shown(), "Hosur 2/4");
}

TEST_F(MasterWindows, CancelShowsTheRecordChangedLastElseTheCurrentOne)
{
    Open_Three_Tollgates();
    Click("cmdPrevious");
    Type("{Alt+N}Dropped{Alt+C}");
    EXPECT_EQ(Shown(), "Hosur 2/3");

    // The renamed record keeps its place at 2/3 although Zuzuvadi now sorts last. The later
    // Cancel, given on the first record, returns to it because it was changed last.
    Type("{Alt+E}Zuzuvadi{Alt+S}");
    Click("cmdFirst");
    Type("{Alt+E}Dropped{Alt+C}");
    EXPECT_EQ(Shown(), "Zuzuvadi 2/3");

    // Deleting the record changed last leaves Cancel nothing to return to, so it then stays on the
    // current one.
    Type("{Alt+D}");
    EXPECT_EQ(Shown(), "Nelamangala 2/2");
    Click("cmdFirst");
    Type("{Alt+E}Dropped{Alt+C}");
    EXPECT_EQ(Shown(), "attibele 1/2");
}

TEST_F(MasterWindows, ARefusedOrFailedSaveKeepsTheEntries)
{
    Open_Three_Tollgates();
    Type("{Alt+N}  {Alt+S}");
    // The name check ignores case and blanks at the end, so this collides with Hosur. What is
    // typed next replaces the refused text.
    Type("HOSUR {Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Name should not be Empty", "Name already used"));
    EXPECT_EQ(Focused(), "txtName");

    // The first question is answered with no, which stores nothing and shows no error. The second
    // save gets a yes and fails in the database.
    desktop.answers = {false};
    Type("Bidadi{Alt+S}");
    Fail_On("INSERT ON TollgateNames");
    Type("{Alt+S}");
    EXPECT_THAT(Messages(),
                ElementsAre("Save Tollgate Details?", "Save Tollgate Details?",
                            Has("Tollgate Names: Error in SaveFields().\nDescription: the disk gave up(")));
    EXPECT_EQ(Text_Of("cmdNewSave"), "&Save");

    Stop_Failing();
    Type("{Alt+S}");
    EXPECT_EQ(Shown(), "Bidadi 4/4");
}

TEST_F(MasterWindows, DeleteAsksTwiceAndSparesACodeInUse)
{
    // Code 1 is Nelamangala, the record on show after opening. The refusal comes before any
    // question is asked.
    Add_Rows("RouteDetails_Tollgate", "ParentCode, SlNo, TollgateCode", {"1|1|1"});
    Open_Three_Tollgates();
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre("Tollgate Names is used in RouteDetails_Tollgate."));

    Click("cmdFirst");
    desktop.answers = {true, false};
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre("Delete Tollgate Details?", "Are you sure?"));
    EXPECT_EQ(Shown(), "attibele 1/3");

    Open_Database().Execute("DELETE FROM RouteDetails_Tollgate");
    Type("{Alt+D}{Alt+D}{Alt+D}");
    EXPECT_EQ(Shown(), " ");
    EXPECT_EQ(Enabled(buttons), "cmdNewSave cmdClose");
    EXPECT_THAT(Lines("SELECT * FROM TollgateNames"), IsEmpty());
}

TEST_F(MasterWindows, AWindowInEditModeHoldsTheUser)
{
    auto* types = Open<frmVehicleTypes>();
    Type("{Alt+N}Tan{Esc}");
    types->parentWidget()->close();
    EXPECT_FALSE(workspace.Close_All());
    EXPECT_THAT(Messages(), ElementsAre("Save or Cancel the Record", "Save or Cancel the Record"));
    EXPECT_EQ(Focused(), "cmdNewSave");

    Open<frmTollgateNames>();
    EXPECT_THAT(Messages(), ElementsAre("Please Save or Cancel Changes in Vehicle Types"));
    EXPECT_EQ(Front_Window(), types);

    // Both windows have an Alt+C; only the active one's acts.
    Type("{Alt+C}");
    // The first Alt+C ends the edit and leaves two windows, so the one refused above was opened
    // behind. The second brings it to the front.
    EXPECT_EQ(workspace.Forms().size(), 2);
    Type("{Alt+C}");
    EXPECT_EQ(Front_Window()->objectName(), "frmTollgateNames");
    EXPECT_EQ(Focused(), "cmdNewSave");
}

TEST_F(MasterWindows, AWindowReopensWhereItWasLeftAndInsideTheMainWindow)
{
    QWidget* frame = Open<frmVehicleTypes>()->parentWidget();
    EXPECT_EQ(frame->pos(), QPoint(13, 13));
    frame->move(300, 120);
    frame->close();
    // Positions are stored at 15 units a pixel: 300 * 15 = 4500. The 90000 below would be pixel
    // 6000, so the frame is pulled up until its last row is the last of the workspace.
    EXPECT_EQ(Get_Setting("WinPosition", "Vehicle Types Left"), "4500");

    Save_Setting("WinPosition", "Vehicle Types Top", "90000");
    frame = Open<frmVehicleTypes>()->parentWidget();
    EXPECT_EQ(frame->geometry().bottomLeft(), QPoint(300, workspace.height() - 1));
}

TEST_F(MasterWindows, AnyNameIsStoredShownAndFoundAsTyped)
{
    // These names hold characters that mean something in SQL patterns, in rich text and in button
    // captions, and two are in Indian scripts.
    const QStringList names = {"[A] 5%", "<b>x</b>", "R&D_1", "ಹಾಲು ಡೈರಿ", "दूध"};
    Open<frmVehicleTypes>();
    for (const QString& name : names)
        Type("{Alt+N}" + name + "{Alt+S}");
    EXPECT_EQ(Lines("SELECT Name FROM VehicleTypes ORDER BY Code"), names);

    for (const QString& name : names) {
        In_Dialog("frmList", [&] {
            Type(name.left(3));
            EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre(name));
            Type("{Down}{Enter}");
        });
        Type("{Alt+L}");
        EXPECT_EQ(Text_Of("txtName"), name);
    }
}

TEST_F(MasterWindows, ADestinationNeedsBothNames)
{
    Add_Rows("DestinationDetails", "Code, Name, CustomerName", {"1|Hosur Dairy|Aavin"});
    Open<frmDestinationDetails>();
    Type("{Alt+N}{Alt+S}hosur dairy{Alt+S}");
    EXPECT_EQ(Focused(), "txtCustomerName");
    // Enter starts a new line inside the address, while Tab leaves it. The duplicate name is
    // reported after both empty-field checks have passed.
    Type("Union{Enter} 4 St John's Road{Enter}Ward 2 {Tab}D'Souza Nagar{Enter}{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Destination name should not be Empty", "Name should not be Empty",
                                        "Destination name already used."));
    Type("Mandya{Alt+S}");
    EXPECT_EQ(Line_Of("SELECT * FROM DestinationDetails WHERE Code = 2"),
              "2|Mandya|Union|4 St John's Road\nWard 2|D'Souza Nagar");
}

TEST_F(MasterWindows, AVehicleTakesFiguresWithinItsLimitsAndKeepsStoredOnesBeyond)
{
    Add_Rows("VehicleRegNo", "Code, Name, Cut_Off_Excess_Milk", {"1|KA-01|123456"});
    Open<frmVehicleRegNo>();
    // The stored 123456 is longer than the five digits that can be typed there, yet passing over
    // it leaves it whole. In the new record 100000 is cut to 10000, and the other figure loses its
    // minus and its eighth digit.
    Type("{Alt+E}{Enter}{Enter}{Enter}{Space}{Alt+S}");
    Type("{Alt+N}KA-02{Enter}-12345678{Enter}100000{Alt+S}");
    EXPECT_THAT(Lines("SELECT * FROM VehicleRegNo"),
                ElementsAre("1|KA-01|0|123456|1", "2|KA-02|1234567|10000|0"));
}

} // namespace
} // namespace corvanel
