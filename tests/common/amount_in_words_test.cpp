/*
 * Runs Convert_Number_To_Words over a table of amounts and compares its result and both output
 * strings, for accepted and refused input alike.
 */
#include "common/amount_in_words.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace corvanel {
namespace {

TEST(AmountInWords, GroupsInCroresLakhsAndThousands)
{
    // Amounts are rounded to two decimals before they are split and before the limit is tested:
    // 19.995 becomes 20.00, so no paise are left, and 999999999.995 becomes 1000000000.00, which
    // is refused. A refusal puts its reason in the rupees.
    const struct {
        QString amount;
        bool accepted;
        QString rupees;
        QString paise;
    } cases[] = {
        {"0", true, "Zero", "Zero"},
        {"0.75", true, "", "Seventy Five "},
        {"101.05", true, "One Hundred One ", "Five "},
        {"1234.5", true, "One Thousand Two Hundred Thirty Four ", "Fifty "},
        {"19.995", true, "Twenty ", ""},
        {"11194090", true, "One Crore Elevan Lakh Ninenty Four Thousand Ninenty ", ""},
        {"19040", true, "Ninenteen Thousand Fourty ", ""},
        {"1000000", true, "Ten Lakh ", ""},
        {"10005000", true, "One Crore Five Thousand ", ""},
        {"123456789", true, "Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine ",
         ""},
        {"990000000.99", true, "Ninenty Nine Crore ", "Ninenty Nine "},
        {"999999999.995", false, "Num too big", "untouched"},
        {"100000000000000000000", false, "Num too big", "untouched"},
        {"12 tolls", false, "Not a number", "untouched"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.amount.toStdString());
        QString rupees;
        // The marker shows whether a refused amount leaves paise alone, which an empty start would
        // not.
        QString paise = "untouched";
        EXPECT_EQ(Convert_Number_To_Words(expected.amount, rupees, paise), expected.accepted);
        EXPECT_EQ(rupees, expected.rupees);
        EXPECT_EQ(paise, expected.paise);
    }
}

} // namespace
} // namespace corvanel
