/*
 * Pastes clipboard text into cells of the bill's grids and checks the cleaned and recalculated
 * rows. The pasted texts carry the line breaks, tabs and blanks that a spreadsheet adds.
 */
#include "bill_window_fixture.h"

#include <QClipboard>

namespace corvanel {
namespace {

using testing::ElementsAre;

// Cells copied from a spreadsheet come with a line break, and often with blanks.
TEST_F(BillWindow, FiguresPastedFromASpreadsheetGoIntoEveryGrid)
{
    Begin_Bill();
    Add_Route(anekal);
    // The tolls and halts grids need a row of their own before a cell can be filled.
    for (const BillTab tab : {BillTab::Tolls, BillTab::Halts}) {
        Turn_To(tab);
        Add_Route(anekal);
    }
    const struct {
        BillTab tab;
        const char* grid;
        int column;
        const char* pasted;
    } pastes[] = {{BillTab::Trips, "sprBill", trip::kms, "30\n"},
                  {BillTab::Trips, "sprBill", trip::milk, " 960 "},
                  {BillTab::Tolls, "sprTollgate", 6, "12.5\r\n"},
                  {BillTab::Halts, "sprHalting", 2, "02-04-2024\r\n"}};
    for (const auto& [tab, grid, column, pasted] : pastes) {
        Turn_To(tab);
        QApplication::clipboard()->setText(pasted);
        Fill_Cell(grid, column, 1, "{Ctrl+V}");
    }
    // The figures also reach the calculation: 30 km at 5.00 gives 150.00, and 960 kg less the
    // standard 800 leaves an excess of 160.
    EXPECT_THAT(Rows_Of("sprBill"), ElementsAre(Has("|30|5.00|150.00|960|800|160|")));
    EXPECT_THAT(Rows_Of("sprTollgate").first(), Has("|12.50|"));
    EXPECT_THAT(Rows_Of("sprHalting").first(), Has("Anekal|02-04-2024|"));
}

TEST_F(BillWindow, APasteOverACellIsCleanedWhole)
{
    Begin_Bill();
    Add_Route(anekal);
    // A tab inside the text becomes a blank and a line break at the end is dropped. In the second
    // case the pasted text is the start of the held one, so a leftover 7 would show.
    const struct {
        const char* held;
        const char* pasted;
        const char* kept;
    } cases[] = {{"DC 7", "DC\t8", "|DC 8|"}, {"DC 17", "DC 1\r\n", "|DC 1|"}};
    for (const auto& [held, pasted, kept] : cases) {
        Fill_Cell("sprBill", trip::dc_no, 1, held);
        QApplication::clipboard()->setText(pasted);
        Fill_Cell("sprBill", trip::dc_no, 1, "{Ctrl+V}");
        EXPECT_THAT(Rows_Of("sprBill"), ElementsAre(Has(kept))) << pasted;
    }
}

} // namespace
} // namespace corvanel
