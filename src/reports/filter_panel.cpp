/*
 * Lets the user choose bills by a range of dates or of numbers, by destination and by vehicle, and
 * hands the choice over as a plain BillFilter. The constructor fills the lists and selects the
 * date mode; one of the two layout methods must then be called, once, to place the controls.
 * Is_Valid_Filter has to pass before Filter is used, because Filter copies the fields as they
 * stand.
 */
#include "reports/filter_panel.h"

#include "common/form.h"
#include "platform/formats.h"

#include <QButtonGroup>

namespace corvanel {
namespace {

constexpr int range_field_width = 150;

// A master without records leaves the list empty, without "[All]".
void Fill_Choices(ComboBox* list, const Rows& records)
{
    // With no item the list's current index stays at -1, which Is_Valid_Filter refuses, so a
    // report needs at least one record in each master.
    if (!records.empty())
        list->addItem("[All]");
    for (const Row& record : records)
        list->Add(record["Name"].Text(), record["Code"].Whole());
}

std::optional<MasterChoice> Choice_In(const ComboBox* list)
{
    // "[All]" was added without a code, so it yields nothing and the filter leaves that column
    // free.
    if (const auto code = list->Code())
        return MasterChoice{*code, list->currentText()};
    return {};
}

// An option stands level with the fields of its range, under their captions.
QLayout* Level_With_Fields(QRadioButton* option)
{
    option->setMinimumHeight(24);
    return Stack({Stretch, option});
}

void Add_Row(QGridLayout* grid, const FieldRow& row)
{
    auto* caption = new Label(row.caption);
    caption->setMinimumHeight(24);
    // Read before anything is added, the row count is the index of the next free row: with the two
    // ranges in rows 0 and 1 it is 2.
    const int position = grid->rowCount();
    grid->addWidget(caption, position, 0, Qt::AlignTop);
    grid->addLayout(Line({row.field}), position, 1);
}

} // namespace

DateRangeBox::DateRangeBox()
{
    dtpFromDate->setFixedWidth(range_field_width);
    dtpToDate->setFixedWidth(range_field_width);
    setLayout(Line({Captioned(" From Date", dtpFromDate), Captioned("To Date", dtpToDate)}));
    layout()->setContentsMargins({});
}

bool DateRangeBox::Is_Valid() const
{
    return dtpFromDate->date() <= dtpToDate->date() ||
           Refuse("From-Date should be greater than To-Date", dtpFromDate);
}

FilterPanel::FilterPanel(const Database& year)
{
    Fill_Choices(cboDestination, year.Select("SELECT * FROM DestinationDetails ORDER BY Name"));
    Fill_Choices(cboVehicleRegNo, year.Select("SELECT * FROM VehicleRegNo ORDER BY Name"));

    // The group makes the two options exclusive, so a change of either one toggles optBillDate and
    // a single connection is enough.
    auto* modes = new QButtonGroup(this);
    modes->addButton(optBillDate);
    modes->addButton(optBillNo);
    connect(optBillDate, &QRadioButton::toggled, this, &FilterPanel::Show_Mode);
    // Checked only after the connection, so that Show_Mode runs at once and disables the number
    // boxes.
    optBillDate->setChecked(true);
}

void FilterPanel::Lay_Out_Tall(std::initializer_list<FieldRow> before_lists,
                               std::initializer_list<FieldRow> after_lists)
{
    auto* grid = new QGridLayout(this);
    grid->addLayout(Level_With_Fields(optBillDate), 0, 0);
    grid->addWidget(dates, 0, 1);
    grid->addLayout(Level_With_Fields(optBillNo), 1, 0);
    grid->addLayout(Bill_No_Range(), 1, 1);
    for (const FieldRow& row : before_lists)
        Add_Row(grid, row);
    Add_Row(grid, {"Destination Name:", cboDestination});
    Add_Row(grid, {"Vehicle Reg. No.:", cboVehicleRegNo});
    for (const FieldRow& row : after_lists)
        Add_Row(grid, row);
}

void FilterPanel::Lay_Out_Wide(QLayout* buttons)
{
    auto* grid = new QGridLayout(this);
    grid->addLayout(Level_With_Fields(optBillDate), 0, 0);
    grid->addWidget(dates, 0, 1);
    grid->setColumnMinimumWidth(2, 24);
    grid->addLayout(Level_With_Fields(optBillNo), 0, 3);
    grid->addLayout(Bill_No_Range(), 0, 4);
    Add_Row(grid, {"Destination Name:", cboDestination});
    Add_Row(grid, {"Vehicle Reg. No.:", cboVehicleRegNo});
    // The ranges take row 0 alone, so the lists fall in rows 1 and 2 and the buttons stand level
    // with the destination.
    grid->addLayout(buttons, 1, 4);
    grid->setColumnStretch(5, 1);
}

bool FilterPanel::Is_Valid_Filter() const
{
    // Only the range in use is checked: a wrong bill number does not matter while the choice is by
    // date.
    if (!(optBillDate->isChecked() ? dates->Is_Valid() : Is_Valid_Bill_No_Range()))
        return false;
    if (cboDestination->currentIndex() < 0)
        return Refuse("Select Destination", cboDestination);
    if (cboVehicleRegNo->currentIndex() < 0)
        return Refuse("Select Vehicle Reg. No.", cboVehicleRegNo);
    return true;
}

BillFilter FilterPanel::Filter() const
{
    BillFilter filter{dates->Range(), Choice_In(cboDestination), Choice_In(cboVehicleRegNo)};
    if (optBillNo->isChecked())
        filter.range = NumberRange{txtFromBill->text(), txtToBill->text()};
    return filter;
}

TextBox* FilterPanel::Bill_No_Box(const QString& name)
{
    auto* box = Named<TextBox>(this, name, InputRule{.max_length = 8, .keys = Keys::Digits});
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(range_field_width);
    return box;
}

QLayout* FilterPanel::Bill_No_Range() const
{
    return Line({Captioned("From", txtFromBill), Captioned("To", txtToBill)});
}

bool FilterPanel::Is_Valid_Bill_No_Range() const
{
    // A 0 in either box is refused before the order is compared; 7 to 7 passes as a single bill.
    for (TextBox* box : {txtFromBill, txtToBill})
        if (Read_Whole(box->text()) <= 0)
            return Refuse("Invalid Bill No.", box);
    return Read_Whole(txtFromBill->text()) <= Read_Whole(txtToBill->text()) ||
           Refuse("From Bill No. should be greater than To Bill No.", txtFromBill);
}

void FilterPanel::Show_Mode()
{
    const bool by_date = optBillDate->isChecked();
    dates->setEnabled(by_date);
    txtFromBill->setDisabled(by_date);
    txtToBill->setDisabled(by_date);
}

} // namespace corvanel
