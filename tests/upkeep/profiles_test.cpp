#include "data/users.h"
#include "platform/password.h"
#include "support/window_test.h"
#include "upkeep/user_profiles.h"
#include "upkeep/your_profile.h"

namespace corvanel {
namespace {

using FirmProfile = WindowTest;

TEST_F(FirmProfile, IsCheckedThenStoredAsTheOnlyRow)
{
    Open<frmYourProfile>();
    Type("{Alt+E}{Alt+S}");
    Type(" 4 Dairy Lane {Enter}{Enter}  {Alt+S}");
    EXPECT_EQ(Focused(), "txtPlace");
    EXPECT_FALSE(workspace.Close_All());
    EXPECT_THAT(Messages(), ElementsAre("Address should not be Empty", "Place should not be Empty",
                                        "Please Save or Cancel the Changes"));

    Add_Rows("FirmDetails", "FirmCode, FirmName, KSTNo, CSTNo", {"5|Zed|K2|C2", "3|Old|K1|C1"});
    Fill("txtName", " D'Souza Carriers ");
    Fill("txtPlace", " Hosur {Enter} 2244 {Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Do you want to Save Firm Details ?"));
    EXPECT_EQ(Line_Of("SELECT * FROM FirmDetails"), "1|D'Souza Carriers| 4 Dairy Lane ||Hosur|2244|K1|C1");
    EXPECT_EQ(Firm_Name, "D'Souza Carriers");
    EXPECT_EQ(Enabled("txtName txtPlace"), "");
}

TEST_F(FirmProfile, AFailedSaveKeepsBothTheEntriesAndTheStoredFirm)
{
    Add_Rows("FirmDetails", "FirmCode, FirmName, Address1, Place", {"1|Old|Lane|Hosur"});
    Open<frmYourProfile>();
    Fail_On("INSERT ON FirmDetails");
    Type("{Alt+E}");
    Fill("txtName", "New{Alt+S}");
    EXPECT_THAT(Messages().last(), Has("the disk gave up"));
    EXPECT_EQ(Text_Of("txtName") + Firm_Name, "New");

    Type("{Esc}");
    EXPECT_EQ(Text_Of("txtName"), "Old");
    Type("{Esc}");
    EXPECT_THAT(workspace.Forms(), IsEmpty());
}

class UserProfiles : public WindowTest {
protected:
    static QString Stored(const QString& column, int user_code)
    {
        return Line_Of(QString("SELECT %1 FROM UsersProfile WHERE UserCode = %2").arg(column).arg(user_code),
                       Open_General_Database());
    }

    void Open_With_Two_Clerks()
    {
        Add_Rows("UsersProfile", "UserCode, UserName, Password, ReportPassword",
                 {"7|" + Encode_Text("Ravi") + "|old|kept", "4|" + Encode_Text("CLERK") + "|old|kept"},
                 Open_General_Database());
        Open<frmUserProfiles>();
    }
};

TEST_F(UserProfiles, ANewUserIsStoredWithAHashThatNoBoxShows)
{
    Open_With_Two_Clerks();
    Type("{Alt+N} Mee'na {Enter} milk 1 {Enter}milk 1{Enter} night's shift{Enter}{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Changes?"));
    EXPECT_EQ(Stored("UserName, Remarks", 8), Encode_Text("Meena") + "| night's shift");
    EXPECT_TRUE(Hash_Accepts(Stored("Password", 8), "milk 1"));
    EXPECT_EQ(Text_Of("txtUserName") + Text_Of("txtPassword") + Text_Of("txtPWVerify"), "Meena");

    Click("cmdPrev");
    Type("{Alt+E}");
    EXPECT_EQ(Enabled("txtUserName txtPassword"), "txtPassword");
    Type("new{Enter}new{Alt+S}");
    EXPECT_TRUE(Hash_Accepts(Stored("Password", 7), "new"));
    EXPECT_EQ(Stored("UserName, ReportPassword", 7), Encode_Text("Ravi") + "|kept");

    Click("cmdPrev");
    Type("{Alt+N}Dropped{Alt+C}");
    EXPECT_EQ(Text_Of("txtUserName"), "CLERK");
}

TEST_F(UserProfiles, RefusesBadEntries)
{
    Open_With_Two_Clerks();
    Type("{Alt+N}");
    const QString cases[][5] = {
        {"  ", "a", "a", "User Name should not be Empty", "txtUserName"},
        {"clerk", "a", "a", "User Name already Exist", "txtUserName"},
        {"ರವಿ", "a", "a", "cannot be stored", "txtUserName"},
        {"Dÿ", "a", "a", "cannot be stored", "txtUserName"},
        {"Meena", " ", " ", "Password should not be Empty", "txtPassword"},
        {"Meena", "milk", "Milk", "Retyped password does not match\nTry again", "txtPassword"},
    };
    for (const auto& [name, password, retyped, message, focus] : cases) {
        Fill("txtUserName", name);
        Fill("txtPassword", password);
        Fill("txtPWVerify", retyped + "{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre(Has(message)));
        EXPECT_EQ(Focused(), focus);
    }
    EXPECT_FALSE(workspace.Close_All());
    EXPECT_THAT(Messages(), ElementsAre("Please Save or Cancel the changes"));
    EXPECT_EQ(Stored("UserName", 8), "");
}

TEST_F(UserProfiles, NeitherTheAdministratorNorTheUserAtWorkCanBeDeleted)
{
    Current_User_Code = 7;
    Open_With_Two_Clerks();
    EXPECT_EQ(Enabled("cmdDelete cmdEditCancel"), "cmdEditCancel");
    Click("cmdPrev");
    Click("cmdNext");
    Type("{Alt+D}");
    EXPECT_EQ(Text_Of("txtUserName"), "Ravi");
    Type("{Alt+D}");
    Click("cmdNext");
    EXPECT_THAT(Messages(), ElementsAre("First User", "Delete this User ?",
                                        "This User is Login,\nSo you can't delete", "Last User"));
    EXPECT_THAT(Lines("SELECT UserCode FROM UsersProfile", Open_General_Database()), ElementsAre("1", "7"));
}

TEST_F(UserProfiles, ASaveOfAUserDeletedElsewhereShowsTheNearestStoredOne)
{
    Open_With_Two_Clerks();
    const auto save_deleted_elsewhere = [this](int user_code) {
        Type("{Alt+E}new{Enter}new");
        Open_General_Database().Execute("DELETE FROM UsersProfile WHERE UserCode = ?", {user_code});
        Type("{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre(Has("deleted by another window or program since Edit")));
        EXPECT_EQ(Text_Of("cmdNewSave"), "&New");
    };
    Click("cmdNext");
    Click("cmdNext");
    save_deleted_elsewhere(7);
    EXPECT_EQ(Text_Of("txtUserName") + ' ' + Text_Of("lblRecPosition"), "CLERK 2/2");

    Click("cmdPrev");
    save_deleted_elsewhere(1);
    EXPECT_EQ(Text_Of("txtUserName") + ' ' + Text_Of("lblRecPosition"), "CLERK 1/1");
    Click("cmdNext");
    EXPECT_THAT(Messages(), ElementsAre("Last User"));
    EXPECT_THAT(Lines("SELECT UserCode, Password FROM UsersProfile", Open_General_Database()),
                ElementsAre("4|old"));
}

TEST_F(UserProfiles, PointsToAnEditedWindowWithoutLeaving)
{
    Open<frmYourProfile>();
    Type("{Alt+E}");
    Form* users = Open<frmUserProfiles>();
    EXPECT_THAT(Messages(), ElementsAre("Please Save or Cancel Changes in Your Profile"));
    EXPECT_EQ(workspace.Front_Form(), users);
}

} // namespace
} // namespace corvanel
