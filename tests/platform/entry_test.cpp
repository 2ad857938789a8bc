/*
 * Drives a form of text boxes, a date box and a grid by keys, clicks and the clipboard, then
 * checks the texts held, the signals the grid sent and the messages shown. The form logs the
 * signals, and the fixture opens a form for each test and empties the log whenever it reads it.
 * Cells are addressed by column, then row, both counted from one. Several tests run a table of
 * cases on one box or cell, and in some of them a case starts from the text that the one before it
 * left.
 */
#include "platform/ui/date_box.h"
#include "platform/ui/text_box.h"
#include "support/window_test.h"

#include <QApplication>
#include <QClipboard>

namespace corvanel {
namespace {

class frmEntry : public Form {
public:
    frmEntry() : Form("frmEntry", "Entry")
    {
        const QStringList names = {"Attibele", "Hosur", "Hosur Bypass"};
        // The figure 123456.00 lies above its own limit of 999: a stored text is not held to the
        // rule of its cell, and it must stay as it is while nobody types there. Column 2 is the
        // figure, 5 the date, 6 the list and 7 the button.
        const GridRow row{{Cell::Check(), Cell::Number("123456.00", 999, 2), Cell::Static("fixed"),
                           Cell::Edit("hidden"), Cell::Date({}), Cell::Combo({}, names, 20),
                           Cell::Button("X")}};
        grid->Set_Rows({row, row});
        setLayout(Stack({Named<TextBox>(this, "rate", InputRule::Number(99'999, 2)),
                         Named<TextBox>(this, "amount", InputRule{.max_length = 8, .keys = Keys::Digits}),
                         Named<TextBox>(this, "wide", InputRule{.max_length = 20}),
                         Named<TextBox>(this, "box", InputRule{.max_length = 5, .keys = Keys::NoApostrophe}),
                         Named<MemoBox>(this, "memo", InputRule{.max_length = 6}, 2),
                         Named<DateBox>(this, "date"), grid, Close_Button()}));
        // An entry reads as signal, column, row, so the button of the second row adds "pressed
        // 7,2".
        for (const auto& [name, signal] : {std::pair{"pressed", &Grid::Button_Clicked},
                                           {"picked", &Grid::Item_Picked},
                                           {"changed", &Grid::Cell_Changed}})
            On(grid, signal, [this, name = QString(name)](int column, int row) {
                reported << QString("%1 %2,%3").arg(name).arg(column).arg(row);
            });
    }

    // Member initializers run before the constructor's body, so the grid exists when the body
    // fills it and lays it out. Column H is given no width, and its text is missing from what
    // Rows_Of returns.
    Grid* grid = Named<Grid>(
        this, "grid",
        std::vector<GridColumn>{{"S", 30}, {"N", 80}, {"F", 60}, {"H"}, {"D", 90}, {"C", 140}, {"B", 40}});
    QStringList reported;
};

class Entry : public WindowTest {
protected:
    // A second call in a row returns nothing, so each check sees only what was reported since the
    // last one.
    QStringList Reported() { return std::exchange(form->reported, {}); }
    QString Active() const
    {
        return QString("%1,%2").arg(form->grid->Active_Column()).arg(form->grid->Active_Row());
    }

    frmEntry* form = Open<frmEntry>();
};

// A grid keeps the texts that it has laid out, but not beyond a change of its font.
TEST_F(Entry, AGridPaintedBeforeItsFontChangesPaintsAsOneMadeInTheNewFont)
{
    const auto made = [] {
        auto grid = std::make_unique<Grid>(std::vector<GridColumn>{{"N", 110}, {"T", 110}});
        grid->Set_Rows({{{Cell::Static("123456.00").Right(), Cell::Static("Hosur Bypass")}}});
        grid->resize(320, 90);
        return grid;
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    // One as high as the usual font, and one higher.
    for (const QFont& font : {bold, QFont("Liberation Sans", 14)}) {
        SCOPED_TRACE(font.toString().toStdString());
        const auto changed = made();
        // This first painting makes the grid lay out its texts in the old font; without it there
        // would be nothing stale to find.
        const QImage before = changed->grab().toImage();
        changed->setFont(font);
        const auto fresh = made();
        fresh->setFont(font);
        const QImage after = changed->grab().toImage();
        // Were the two fonts to look alike, the comparison below would hold even for texts kept
        // from the old font.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fresh->grab().toImage());
    }
}

TEST_F(Entry, PasteObeysTheLimitsOfTypingAndAStoredTextDoesNot)
{
    QApplication::clipboard()->setText("O'Brien Dairy");
    // The apostrophe is dropped before the text is cut to 5 characters, which gives "OBrie" and
    // not "OBri"; the x then finds the box full.
    Fill("box", "{Ctrl+V}x");
    // The a and its line break use 2 of the 6 characters, so 4 of the paste fit, and the x and the
    // last Enter find no room.
    Fill("memo", "a{Enter}{Ctrl+V}x{Enter}");
    EXPECT_EQ(Text_Of("box"), "OBrie");
    EXPECT_EQ(Text_Of("memo"), "a\nO'Br");

    Control<TextBox>("box")->setText("O'Brien Dairy");
    Control("box")->setFocus();
    // The stored text has 13 characters where 5 may be typed: the x is refused, but Backspace
    // still shortens it. The refused apostrophe must not delete the selected text either.
    Type("{End}x{Backspace}{Ctrl+A}'");
    EXPECT_EQ(Text_Of("box"), "O'Brien Dair");
}

TEST_F(Entry, PastedLineBreaksAndTabsDoNotHideInABoxOrACell)
{
    QApplication::clipboard()->setText("\tA\r\nB\n");
    Fill("box", "{Ctrl+V}");
    Fill_Cell("grid", 6, 1, "{Ctrl+V}");
    EXPECT_EQ(Text_Of("box"), "A B");
    EXPECT_EQ(form->grid->Text(6, 1), "A B");
}

TEST_F(Entry, APasteKeepsOnlyWhatTypingCouldEnter)
{
    // Built from a QChar, because a literal with a zero inside would end at that zero when it
    // becomes a QString.
    const QString nul(QChar(0));
    // Control characters vanish, while a tab turns into a blank. A memo keeps its line breaks,
    // with \r\n, a lone \r and U+2029 each becoming one \n; a box of one line turns a run of tabs
    // or breaks between letters into one blank and drops it at the ends.
    const struct {
        const char* box;
        QString pasted;
        QString kept;
    } cases[] = {{"memo", "A\tB\u0001C", "A BC"},
                 {"memo", "1" + nul + "2\r\n3", "12\n3"},
                 {"memo", "a\rb\u2029c\r\n", "a\nb\nc\n"},
                 {"box", "\tA\u0001B" + nul + "\r\n", "AB"},
                 {"box", "A\u001b\t\tB", "A B"}};
    for (const auto& [box, pasted, kept] : cases) {
        QApplication::clipboard()->setText(pasted);
        Fill(box, "{Ctrl+A}{Del}{Ctrl+V}");
        EXPECT_EQ(Text_Of(box), kept) << box << ' ' << pasted.toStdString();
    }
}

TEST_F(Entry, APasteIsCleanedWholeWhateverTheBoxHeld)
{
    // A break or tab at the edge of the paste becomes a blank where it meets text of the box, and
    // vanishes where it would begin or end the box. So "\tErode\n" before "Dairy" loses its tab
    // but gives "Erode Dairy". In "Hosur  Bypass Dairy" one of the two blanks is the box's own and
    // the other comes from "\n\t". Selected text is replaced and does not count as a neighbour.
    const struct {
        const char* held;
        const char* keys; // before the paste
        const char* pasted;
        const char* kept;
    } cases[] = {{"Alpha Beta", "{Ctrl+A}", "Alpha\nGamma", "Alpha Gamma"},
                 {"", "", "Alpha\nGamma", "Alpha Gamma"},
                 {"Erode", "{End}", "\tDairy", "Erode Dairy"},
                 {"Erode", "{End}", "\tDairy\r\n", "Erode Dairy"},
                 {"Dairy", "{Home}", "\tErode\n", "Erode Dairy"},
                 {"Hosur Dairy", "{Home}{Ctrl+Right}", "\n\tBypass\t", "Hosur  Bypass Dairy"},
                 {"DC 7", "{Ctrl+A}", "DC\t8", "DC 8"},
                 {"Erode Dairy", "{Ctrl+A}", "Erode\r\n", "Erode"},
                 {"DC 7", "{End}{Shift+Left}", "8\n", "DC 8"}};
    for (const auto& [held, keys, pasted, kept] : cases) {
        Control<TextBox>("wide")->setText(held);
        Control("wide")->setFocus();
        QApplication::clipboard()->setText(pasted);
        Type(QString(keys) + "{Ctrl+V}");
        EXPECT_EQ(Text_Of("wide"), QString(kept)) << held << " + " << pasted;
    }
}

TEST_F(Entry, AFigurePastedIntoACellLosesItsLineBreakAndBlanksThenMeetsTheRule)
{
    // Only blanks and breaks around the figure are forgiven: " 40 " becomes 40.00, but "5 4 24" is
    // refused for the blanks inside it. What is accepted is then written in the cell's own form,
    // as 5/4/24 becomes 05-04-2024.
    const struct {
        int column;
        const char* pasted;
        const char* kept; // none: the old value stays, and the paste is refused in so many words
        const char* said = "";
    } cases[] = {{2, "30\n", "30.00"},
                 {2, " 40 ", "40.00"},
                 {2, "12.5\r\n", "12.50"},
                 {2, "2000\r\n", {}, "2000 is not pasted: nothing above 999 goes here."},
                 {2, "1,2\n", {}, "1,2 is not pasted: only digits and a point go here."},
                 {5, "05-04-2024\r\n", "05-04-2024"},
                 {5, "5 4 24", {}, "5 4 24 is not pasted: only digits and the marks - / . : go here."},
                 {5, " 5/4/24\n", "05-04-2024"}};
    for (const auto& [column, pasted, kept, said] : cases) {
        const QString old_value = column == 2 ? "7.00" : "07-07-2027";
        // Set_Text reports no change, so the one report counted below comes from the paste. The
        // old value differs from every text kept, so a paste that did nothing would show.
        form->grid->Set_Text(column, 1, old_value);
        QApplication::clipboard()->setText(pasted);
        Fill_Cell("grid", column, 1, "{Ctrl+V}");
        EXPECT_EQ(form->grid->Text(column, 1), kept ? kept : old_value) << pasted;
        EXPECT_EQ(Reported().size(), kept ? 1 : 0) << pasted;
        EXPECT_EQ(Messages(), kept ? QStringList() : QStringList{said}) << pasted;
    }
}

// Typing refuses a key silently; a paste is refused whole, and said to be.
TEST_F(Entry, APasteThatABoxRefusesIsToldAndTheBoxKeepsWhatItHeld)
{
    const struct {
        const char* box;
        const char* held;
        const char* pasted;
        const char* said;
    } cases[] = {
        {"rate", "12.50", "1,23,456.78", "1,23,456.78 is not pasted: only digits and a point go here."},
        {"rate", "12.50", "Rs 100", "Rs 100 is not pasted: only digits and a point go here."},
        {"rate", "", "123456", "123456 is not pasted: nothing above 99999 goes here."},
        {"rate", "", "1.234", "1.234 is not pasted: at most 2 decimals go here."},
        {"rate", "", "1.2.3", "1.2.3 is not pasted: only one point goes here."},
        {"amount", "35", "123456789", "123456789 is not pasted: at most 8 digits go here."},
        {"amount", "", "35\nfor the gate at Hosur",
         "35 for the gate at Hosur is not pasted: only digits go here."},
        {"amount", "", "Tolls of the trips to Hosur Dairy in April",
         "Tolls of the trips to Hosur Dairy in Apr\u2026 is not pasted: only digits go here."}};
    for (const auto& [box, held, pasted, said] : cases) {
        Control<TextBox>(box)->setText(held);
        Control(box)->setFocus();
        QApplication::clipboard()->setText(pasted);
        // With everything selected, a paste that deleted the selection before it was refused would
        // leave the box empty.
        Type("{Ctrl+A}{Ctrl+V}");
        EXPECT_EQ(Text_Of(box), QString(held)) << pasted;
        EXPECT_THAT(Messages(), ElementsAre(said)) << pasted;
        EXPECT_EQ(Focused(), box) << pasted;
        // The other paste key must refuse in the same way. Messages() hands over only what is new,
        // so the message is expected once more and not twice.
        Type("{Shift+Insert}");
        EXPECT_THAT(Messages(), ElementsAre(said)) << pasted;
    }

    // The same wrong characters, when typed, are left out one by one: "1,2a3" leaves 123, and the
    // ninth digit of the amount is lost.
    Fill("rate", "1,2a3");
    Fill("amount", "123456789");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Text_Of("rate"), "123");
    EXPECT_EQ(Text_Of("amount"), "12345678");
}

TEST_F(Entry, AnAltKeyChangesNoEntry)
{
    // The text is selected when Alt+E arrives, so an E taken as typing would replace "Hosur".
    Fill("box", "Hosur{Ctrl+A}{Alt+E}");
    Fill("date", "15042024{Alt+Down}");
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    Type("{Esc}");
    EXPECT_EQ(Text_Of("box"), "Hosur");
    EXPECT_EQ(Text_Of("date"), "15/04/2024");
}

TEST_F(Entry, TabAndEnterVisitTheCellsThatTakeInputThenLeaveTheGrid)
{
    // The walk goes from the check cell to the figure, the date and the list, then to the next
    // row; it passes over the fixed text, the hidden column and the button. In 12345.678 the 4 and
    // the 5 would exceed 999 and the 8 would be a third decimal, so 123.67 remains. Ticking the
    // check cell sets it to 1 but is not reported as a change.
    Fill("date", "{Tab}{Space}{Tab}12345.678{Enter}5/4/24{Tab}Own name{Enter}");
    EXPECT_EQ(Active(), "1,2");
    EXPECT_EQ(form->grid->Text(1, 1), "1");
    EXPECT_THAT(Reported(), ElementsAre("changed 2,1", "changed 5,1", "changed 6,1"));

    Type("{Shift+Tab}");
    EXPECT_EQ(Active(), "6,1");
    // F2 opens the figure of the second row, which is above its limit; leaving it untouched must
    // neither change nor report it. After the list cell of the last row, Tab goes on to the Close
    // button.
    Type("{Tab}{Tab}{F2}{Tab}{Tab}{Tab}");
    EXPECT_EQ(Focused(), "cmdClose");
    EXPECT_THAT(Reported(), IsEmpty());
    EXPECT_THAT(Rows_Of("grid"), ElementsAre("123.67|fixed|05-04-2024|Own name", "123456.00|fixed||"));
}

TEST_F(Entry, KeysTypedRightAfterAClickOnTheActiveCellAreKept)
{
    Click_Cell("grid", 2, 1);
    // This click lands on the cell that is already active; both digits must survive it, and the
    // old figure must give way to them.
    Click_Cell("grid", 2, 1);
    Type("96{Enter}");
    EXPECT_EQ(form->grid->Text(2, 1), "96.00");
}

TEST_F(Entry, EscLeavesTheCellOrItsListBeforeItClosesTheWindow)
{
    Click_Cell("grid", 2, 1);
    // The first Esc drops the 7. Two Tabs reach the list cell, Space opens its list, and the
    // second Esc closes it without taking the entry that Down reached.
    Type("7{Esc}{Tab}{Tab}{Space}{Down}{Esc}");
    EXPECT_EQ(Focused(), "grid");
    EXPECT_EQ(Rows_Of("grid").first(), "123456.00|fixed||");
    EXPECT_THAT(Reported(), IsEmpty());
    Type("{Esc}");
    EXPECT_THAT(workspace.Forms(), IsEmpty());
}

TEST_F(Entry, AListCellTellsAPickFromTyping)
{
    // A pick means that the grid supplied the entry: "a" is completed to Attibele, while "Hosur"
    // typed in full counts as typing although it is in the list. The last case moves down from the
    // "Hosur" that the case before it left.
    const struct {
        const char* keys;
        const char* text;
        bool picked;
    } cases[] = {{"a", "Attibele", true},          {"hosur b", "Hosur Bypass", true},
                 {"Hosur", "Hosur", false},        {"Hx", "Hx", false},
                 {"{Space}{Down}", "Hosur", true}, {"{F2}{Down}", "Hosur Bypass", true}};
    for (const auto& [keys, text, picked] : cases) {
        Fill_Cell("grid", 6, 1, keys);
        EXPECT_EQ(form->grid->Text(6, 1), text) << keys;
        EXPECT_EQ(Reported().contains("picked 6,1"), picked) << keys;
        EXPECT_EQ(Active(), "1,2") << keys;
    }
}

TEST_F(Entry, AClickedListCellTakesTypingAndPicksNothingUnasked)
{
    // Each case opens the list on the text left by the one before. Tab on an untouched list picks
    // nothing, but Enter picks the entry shown even when the text stays the same. After Del there
    // is no entry to pick.
    const struct {
        const char* keys;
        const char* text;
        bool picked;
    } cases[] = {{"{Tab}", "", false},
                 {"Own name{Tab}", "Own name", false},
                 {"{Tab}", "Own name", false},
                 {"ho{Enter}", "Hosur", true},
                 {"{Tab}", "Hosur", false},
                 {"{Down}{Tab}", "Hosur Bypass", true},
                 {"{Enter}", "Hosur Bypass", true},
                 {"{Del}{Enter}", "", false}};
    for (const auto& [keys, text, picked] : cases) {
        Click_Cell("grid", 6, 1);
        // Without an open list the keys would go to the cell itself, and the case would test
        // something else.
        ASSERT_TRUE(QApplication::activePopupWidget()) << keys;
        Type(keys);
        EXPECT_EQ(form->grid->Text(6, 1), text) << keys;
        EXPECT_EQ(Reported().contains("picked 6,1"), picked) << keys;
        EXPECT_EQ(Active(), "1,2") << keys;
    }
}

TEST_F(Entry, ALockedGridTakesNothing)
{
    Click_Cell("grid", 7, 2);
    // The arrow key reaches the button above, though Tab passes over buttons, and Space presses
    // it.
    Type("{Up}{Space}");
    EXPECT_THAT(Reported(), ElementsAre("pressed 7,2", "pressed 7,1"));

    form->grid->Set_Locked(true);
    // The button of the first row is still the active cell, so Space would press it if the grid
    // were not locked.
    Type("{Space}");
    Click_Cell("grid", 7, 2);
    Click_Cell("grid", 1, 1);
    Fill_Cell("grid", 2, 1, "5");
    EXPECT_THAT(Reported(), IsEmpty());
    EXPECT_EQ(form->grid->Text(1, 1), "0");
}

} // namespace
} // namespace corvanel
