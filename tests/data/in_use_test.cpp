/*
 * Checks the search that tells whether a master code is still referred to. Rows go into the year's
 * and the general database, then the answers and the messages are compared. An unknown window or
 * an unreadable table must answer yes, so that doubt never passes for a free code.
 */
#include "data/in_use.h"
#include "platform/files.h"
#include "support/data_test.h"

namespace corvanel {
namespace {

using InUse = DataTest;

TEST_F(InUse, NamesATableOfEitherDatabaseThatRefersToTheCode)
{
    Add_Rows("BillDetails", "BillCode", {"1", "2"});
    Add_Rows("Receipt", "BillCode, VehicleRegNoCode", {"2|5"});
    for (const Database& database : {Open_Database(), Open_General_Database()})
        database.Execute_Script(
            "CREATE TABLE `~scratch` (BillCode); INSERT INTO `~scratch` VALUES (3);"
            "CREATE TABLE `paste errors` (BillCode); INSERT INTO `paste errors` VALUES (4)");

    // Code 1 stands in BillDetails alone, which the call leaves out whatever the case of its name.
    EXPECT_FALSE(Is_Master_Code_Used("Bill", 1, {"billdetails"}));
    EXPECT_FALSE(Is_Master_Code_Used("Bill", 3));
    EXPECT_FALSE(Is_Master_Code_Used("Destination Details", 5));
    EXPECT_TRUE(Is_Master_Code_Used("No Such Window", 9));
    EXPECT_THAT(Messages(), IsEmpty());

    EXPECT_TRUE(Is_Master_Code_Used("Bill", 2, {"BillDetails"}));
    EXPECT_TRUE(Is_Master_Code_Used("vehicle reg. no.", 5));
    EXPECT_TRUE(Is_Master_Code_Used("Bill", 4));
    // Both databases hold code 4 in this table, yet dropping the general one turns the answer to
    // no: the year's table of that name does not count.
    Open_General_Database().Execute("DROP TABLE `paste errors`");
    EXPECT_FALSE(Is_Master_Code_Used("Bill", 4));
    EXPECT_THAT(Messages(), ElementsAre("Bill is used in Receipt.", "vehicle reg. no. is used in Receipt.",
                                        "Bill is used in paste errors."));
}

TEST_F(InUse, ATableThatCannotBeSearchedCountsAsUsingTheCode)
{
    Open_Database().Execute_Script(
        "CREATE TABLE Unreadable (TollgateCode); INSERT INTO Unreadable VALUES (1)");
    Database::Close_All();
    QFile file(Year_Database_Path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 page_size = 1024;
    // Root pages count from 1, so page 5 would start at byte 4096.
    file.seek((Open_Database()
                   .Select_Value("SELECT rootpage FROM sqlite_master WHERE name = 'Unreadable'")
                   .Whole() -
               1) *
              page_size);
    file.write(QByteArray(page_size, 'x'));
    file.close();

    // The table holds 1, not 7: the yes comes from the failed search.
    EXPECT_TRUE(Is_Master_Code_Used("Tollgate Names", 7));
    EXPECT_THAT(Messages(), ElementsAre(Has("basCorvanel: Error in Is_TableID_Used().")));
}

} // namespace
} // namespace corvanel
