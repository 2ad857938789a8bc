/*
 * Checks how amounts, dates, times, search patterns and typed input are turned into values and
 * back. Most tests walk a table of inputs with their expected results and name the input when one
 * fails. The expected amounts show a Currency that keeps four decimals, and many cases sit right
 * at a rounding step or a limit.
 */
#include "platform/error.h"
#include "platform/input_rule.h"
#include "platform/text.h"
#include "support/data_test.h"

#include <QLocale>

namespace corvanel {
namespace {

TEST(Currency, RoundsHalvesAsTold)
{
    // The two modes part only at an exact half whose even neighbour lies nearer zero: 150.5 gives
    // 150 or 151, while 151.5 gives 152 both ways. 150.5001 is past the half, so both give 151.
    const struct {
        const char* amount;
        qint64 to_even;
        qint64 away_from_zero;
    } cases[] = {{"150.5", 150, 151}, {"151.5", 152, 152},    {"-150.5", -150, -151},
                 {"0.4999", 0, 0},    {"150.5001", 151, 151}, {"-0.5", 0, -1}};
    for (const auto& [amount, to_even, away_from_zero] : cases) {
        EXPECT_EQ(Rs(amount).Whole(Rounding::HalfToEven), to_even) << amount;
        EXPECT_EQ(Rs(amount).Whole(Rounding::HalfAwayFromZero), away_from_zero) << amount;
    }
    EXPECT_EQ(Rs("500").Scaled(1, 3, Rounding::HalfToEven), Rs("166.6667"));
    // Half of 0.0005 is 0.00025, midway between 0.0002 and 0.0003, and the even last digit wins.
    EXPECT_EQ(Rs("0.0005").Scaled(1, 2, Rounding::HalfToEven), Rs("0.0002"));
}

TEST(Currency, ReportsOverflowInsteadOfWrapping)
{
    const Currency large = Rs("900000000000000");
    // The product on the way is a million times too large, but the result fits, so this must not
    // throw.
    EXPECT_EQ(large.Scaled(1'000'000, 1'000'000, Rounding::HalfToEven), large);
    EXPECT_THROW(large + large, Error);
    // The first subtraction from zero still fits; the second passes the negative limit.
    EXPECT_THROW(Currency() - large - large, Error);
    EXPECT_THROW(large * 2, Error);
    EXPECT_THROW(Read_Amount("99999999999999999999"), Error);
}

TEST(Formats, ReadTheNumberWithWhichATextBegins)
{
    // Reading skips leading spaces and stops at the first character that cannot continue the
    // number, so "1,500" gives 1. A text without a number gives 0, and 0.99999 rounds to 1 at four
    // decimals.
    const std::pair<const char*, const char*> cases[] = {
        {"12.5.3", "12.5"},  {"", "0"},         {"abc", "0"}, {".5", "0.5"},    {" 1250.50 ", "1250.5"},
        {"-200.00", "-200"}, {"  ----  ", "0"}, {"7kg", "7"}, {"0.99999", "1"}, {"1,500", "1"}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Format_Plain(Read_Amount(text)), number) << text;
}

TEST(Formats, WriteTheSameUnderEveryLocale)
{
    // German writes a decimal comma and its own month names, so a formatter that followed the
    // default locale would fail below. The last line sets the default to the C locale for the
    // tests that follow.
    QLocale::setDefault(QLocale(QLocale::German));
    // The half goes away from zero; rounding to even would give 1234567.00.
    EXPECT_EQ(Format_Amount(Rs("1234567.005")), "1234567.01");
    EXPECT_EQ(Format_Amount(Rs("-0.004")), "0.00");
    EXPECT_EQ(Format_Amount(Rs("-0.05")), "-0.05");
    EXPECT_EQ(Format_Amount(Rs("1445.5"), 0), "1446");
    EXPECT_EQ(Format_Date({2024, 10, 5}, "dd/MMM/yyyy"), "05/Oct/2024");
    QLocale::setDefault(QLocale::c());
}

TEST(Formats, ReadDatesDayFirstAndTimesOnTheFullClock)
{
    for (const char* text : {"05-04-2024", "5/4/24", "05042024", "050424", "05/apr/2024", "5.4.2024"})
        EXPECT_EQ(Read_Date(text), QDate(2024, 4, 5)) << text;
    // Seven digits do not tell where the day ends, and a year needs two or four digits and a
    // plausible value.
    for (const char* text : {"", "31-04-2024", "05-13-2024", "05-04", "5042024", "05-04-202", "05-04-0024"})
        EXPECT_FALSE(Read_Date(text).isValid()) << text;
    // Three digits are read as one for the hour and two for the minutes.
    for (const char* text : {"09:05", "9.05", "0905", "905"})
        EXPECT_EQ(Format_Time(Read_Time(text)), "09:05") << text;
    for (const char* text : {"", "24:00", "9:5", "0960"})
        EXPECT_FALSE(Read_Time(text).isValid()) << text;
}

TEST(Patterns, KeepTheirWildcardsAndNothingElse)
{
    // A pattern matches from the start of the name, whatever the case: * stands for any run, ? for
    // one character and # for one digit. The SQL wildcards % and _ and the bracket stand for
    // themselves.
    const struct {
        const char* name;
        const char* typed;
        bool matches;
    } cases[] = {{"Hosur", "ho", true},   {"Hosur", "os", false},   {"Hosur", "*s?r", true},
                 {"KA-01", "ka-#", true}, {"KA-A1", "ka-#", false}, {"[A] x", "[a", true},
                 {"Hosur", "%", false},   {"Hosur", "_o", false},   {"5% fat", "5%", true},
                 {"Ärla", "är", true},    {"", "", true},           {"Ho", "Hos", false}};
    for (const auto& [name, typed, matches] : cases)
        EXPECT_EQ(Matches_Pattern(QString(name), Prefix_Pattern(typed)), matches) << name << " by " << typed;
}

TEST(InputRule, TakesANumberWholeOrNotAtAll)
{
    const InputRule rate = InputRule::Number(99'999, 2);
    EXPECT_EQ(rate.Admit("", "1200.50\n", ""), "1200.50");
    for (const char* refused : {"1,200.50", "-5", "1.234", "100000", "1.2.3"})
        EXPECT_EQ(rate.Admit("", refused, ""), "") << refused;
    // The rule judges the text as it would become: 1.234 has three decimals, so the point is
    // refused.
    EXPECT_EQ(rate.Admit("1", ".", "234"), "");
    // Deleting the point would turn 99999.99 into 9999999, which is above the limit.
    EXPECT_FALSE(rate.Allows_Deletion("99999.99", "9999999"));

    const InputRule name{.max_length = 8, .keys = Keys::NoApostrophe};
    // The text around the cursor takes two of the eight places. Without its apostrophe the typed
    // text is cut to the six that remain.
    EXPECT_EQ(name.Admit("A", "O'Brien Dairy", "Z"), "OBrien");
}

} // namespace
} // namespace corvanel
