/*
 * Drives the bill window with seeded random clerk actions, saves the bill and checks that it shows
 * the same figures when reopened. One action turns to a tab and then adds a route, changes the
 * vehicle, copies trips or edits a few cells of one row. After 25 of them the missing amounts are
 * filled in, since saving refuses tolls and halts without one. What is shown is compared with the
 * reopened window and with sums of the stored rows, and the loaded bill is put into edit mode for
 * the next sitting.
 */
#include "bills/bill_window_fixture.h"
#include "data/general_settings.h"

#include <random>

namespace corvanel {
namespace {

// Indexed by the number of the tab, so the order must follow BillTab.
const QStringList grids = {"sprBill", "sprTollgate", "sprHalting", "sprOther"};

// Whatever a clerk does to a bill, it has the same figures when it is loaded again, and its totals are the
// sums of its rows.
class BillRoundTrip : public BillWindow, public testing::WithParamInterface<int> {
protected:
    // Gives 1 to highest, both included; highest must be at least 1, as the remainder by zero is
    // undefined.
    int Up_To(int highest) { return static_cast<int>(random() % highest) + 1; }
    QString One_Of(const QStringList& choices)
    {
        return choices[Up_To(static_cast<int>(choices.size())) - 1];
    }

    QString Keys_For(const Cell& cell)
    {
        switch (cell.type) {
        case CellType::Number:
            return One_Of({"", "0", "7", "33.33", "85", "799", "850", "961", "1203"});
        case CellType::Date:
            return QString("%1-4-24").arg(Up_To(4));
        case CellType::Time:
            // Adding 10 keeps the minutes between 11 and 59, so they have two digits.
            return QString("%1:%2").arg(Up_To(23)).arg(Up_To(49) + 10);
        case CellType::Combo:
            return One_Of({"a", "b", " Own gate "});
        case CellType::Check:
        case CellType::Button:
            return "{Space}";
        default:
            return One_Of({"", "2", "3", " x "});
        }
    }

    void Do_Something()
    {
        const int tab = Up_To(2) == 1 ? 0 : Up_To(3);
        Turn_To(static_cast<BillTab>(tab));
        const auto* grid = Control<Grid>(grids[tab]);
        const int action = Up_To(8);
        // An empty grid gets a route whatever the action, which also keeps the row choice below
        // from calling Up_To with zero.
        if (grid->Row_Count() == 0 || action == 1) {
            Add_Route(Up_To(3));
        } else if (action == 2) {
            Choose("cboVehicleRegNo", One_Of({"KA-01", "KA-02", "KA-03"}));
            Choose("cboVehicleType", One_Of({"Tanker", "Van"}));
        } else if (action == 3 && tab > 0) {
            Click(One_Of({"cmdCopy_All", "cmdCopy_Selected"}));
        } else {
            const int row = Up_To(grid->Row_Count());
            // A space typed on a button cell can remove a row, so the row is checked again before
            // each edit.
            for (int edit = 0; edit < 5 && row <= grid->Row_Count(); ++edit) {
                const int column = Up_To(grid->model()->columnCount());
                if (!grid->isColumnHidden(column - 1))
                    Fill_Cell(grids[tab], column, row, Keys_For(grid->Cell_At(column, row)));
            }
        }
    }

    // Gives an amount to the tolls and halts that have none, as the checks demand.
    void Complete_And_Save()
    {
        for (const auto& [tab, amount] : {std::pair{1, 6}, {2, 14}}) {
            Turn_To(static_cast<BillTab>(tab));
            for (int row = 1; row <= Control<Grid>(grids[tab])->Row_Count(); ++row)
                if (Rs(Control<Grid>(grids[tab])->Text(amount, row)).Is_Zero())
                    Fill_Cell(grids[tab], amount, row, "9.99");
        }
        ASSERT_THAT(Save(), IsEmpty());
    }

    // Brings texts to one form, so that a blank total before saving and its 0.00 after loading
    // compare equal.
    static QString As_Values(const QString& line)
    {
        QStringList texts = line.split('|');
        for (QString& text : texts)
            text = text.isEmpty() || Is_Numeric(text) ? Format_Plain(Rs(text)) : text.trimmed();
        return texts.join('|');
    }

    static QStringList Everything_Shown()
    {
        QStringList lines = {As_Values(Totals())};
        for (const QString& grid : grids)
            for (const QString& row : Rows_Of(grid))
                lines << grid + ' ' + As_Values(row);
        return lines;
    }

    static QString Sums_Of_Stored_Rows()
    {
        // Sums the whole table, which is right as long as the test stores a single bill.
        const auto sum = [](const QString& column, const QString& table) {
            return Open_Database().Select_Value("SELECT SUM(" + column + ") FROM " + table);
        };
        const Currency trips = sum("TotalAmount", "BillDetails").Money();
        const Currency trip_tolls = sum("Bill_Tollgate_Amount", "BillDetails").Money();
        const Currency tolls = sum("Amount", "TollgateDetails").Money();
        const Currency halts = sum("Amount", "HaltingDetails").Money();
        const Currency others = sum("TotalAmount", "OtherDetails").Money();
        // Follows the label order of Totals; the grand total is formatted without decimals.
        QStringList sums = {sum("TotalKms", "BillDetails").Text()};
        for (const Currency amount : {trips, trip_tolls, trips + trip_tolls, tolls, halts, others})
            sums << Format_Plain(amount);
        return As_Values(sums.join('|') + '|' +
                         Format_Amount(trips + trip_tolls + tolls + halts + others, 0));
    }

    // The parameter is the seed, so a failing number repeats the same actions.
    std::mt19937 random{static_cast<unsigned>(GetParam())};
};

TEST_P(BillRoundTrip, KeepsEveryFigure)
{
    General_Settings.Halting_StandardHours = 2;
    General_Settings.Halting_RatePerHour = Rs("312.5");
    Begin_Bill();
    for (int sitting = 0; sitting < 3; ++sitting) {
        for (int step = 0; step < 25; ++step)
            Do_Something();
        Complete_And_Save();
        const QStringList entered = Everything_Shown();
        Reopen();
        EXPECT_EQ(Everything_Shown(), entered);
        EXPECT_EQ(As_Values(Totals()), Sums_Of_Stored_Rows());
        Type("{Alt+E}");
    }
}

// The end is excluded: seeds 1 to 12, with 75 actions each.
INSTANTIATE_TEST_SUITE_P(GeneratedEdits, BillRoundTrip, testing::Range(1, 13));

} // namespace
} // namespace corvanel
