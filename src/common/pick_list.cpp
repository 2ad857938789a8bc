#include "common/pick_list.h"

#include "common/form.h"
#include "common/list_sorting.h"
#include "data/procedures.h"
#include "platform/formats.h"
#include "platform/text.h"
#include "platform/ui/text_box.h"

#include <QKeyEvent>

namespace corvanel {
namespace {

// What differs between the three windows.
struct Shape {
    QString name;
    QString caption;
    QString label;
    InputRule filter_rule;
    std::vector<ListColumn> columns;
};

const Shape frmBillList{"frmBillList",
                        "Bill List",
                        "Bill No.:",
                        {.max_length = 8, .keys = Keys::Digits},
                        {{"Code", 0}, {"Bill No.", 80}, {"Vehicle No.", 150}, {"Destination", 220}}};
const Shape frmRouteList{
    "frmRouteList",
    "Route List",
    "Name:",
    {.max_length = 25, .keys = Keys::NoApostrophe},
    {{"Code", 0}, {"Name", 290}, {"Kms.", 70, Qt::AlignHCenter}, {"Rate", 80, Qt::AlignRight}}};
const Shape frmList{
    "frmList", "List", "Name:", {.max_length = 8, .keys = Keys::NoApostrophe}, {{"Code", 0}, {"Name", 300}}};

struct Kind {
    QString list_type;
    const Shape* shape;
    QString select; // the shape's columns, in their order
    QString filter_column;
    QString order;
};

QString Joined_To_Names(const QString& columns, const QString& tables, const QString& holder)
{
    return QString("SELECT %1, V.Name AS VehicleRegNo, D.Name AS Destination FROM %2"
                   " JOIN VehicleRegNo V ON %3.VehicleRegNoCode = V.Code"
                   " JOIN DestinationDetails D ON %3.DestinationCode = D.Code")
        .arg(columns, tables, holder);
}

const Kind kinds[] = {
    {"Bill", &frmBillList, Joined_To_Names("B.Code, B.BillNo", "Bill B", "B"), "B.BillNo",
     "B.BillNo, B.PeriodFrom"},
    {"Receipt", &frmBillList,
     Joined_To_Names("R.Code, R.BillNo", "Receipt R JOIN Bill B ON R.BillCode = B.Code", "B"), "R.BillNo",
     "B.BillNo, B.PeriodFrom"},
    {"Pay-Mode", &frmBillList, Joined_To_Names("P.PayModeCode, P.BillNo", "PayModeDetails P", "P"),
     "P.BillNo", "P.BillNo, P.PeriodFrom"},
    {"Route Details", &frmRouteList, "SELECT Code, Name, TotalKms, RatePerKM FROM RouteDetails", "Name",
     "Name"},
    {"Tollgate Names", &frmList, "SELECT Code, Name FROM TollgateNames", "Name", "Name"},
    {"Destination Details", &frmList, "SELECT Code, Name FROM DestinationDetails", "Name", "Name"},
    {"Vehicle Types", &frmList, "SELECT Code, Name FROM VehicleTypes", "Name", "Name"},
    {"Vehicle Reg. No.", &frmList, "SELECT Code, Name FROM VehicleRegNo", "Name", "Name"},
};

class PickList : public Form {
public:
    explicit PickList(const Kind& kind)
        : Form(kind.shape->name, kind.shape->caption), kind(kind),
          txtName(Named<TextBox>(this, "txtName", kind.shape->filter_rule)),
          lvwNames(Named<ListView>(this, "lvwNames", kind.shape->columns))
    {
        auto* cmdSelect = Named<Button>(this, "cmdSelect", "&Select");
        lvwNames->setMinimumHeight(340);
        setLayout(Stack({Line({Named<Label>(this, "lblName", kind.shape->label), txtName}), lvwNames,
                         Line({Stretch, cmdSelect, Close_Button()})}));

        On(txtName, &TextBox::textEdited, [this] { Fill_List(); });
        On(lvwNames, &ListView::Row_Chosen, [this] { Choose(); });
        On(lvwNames, &ListView::Column_Clicked, [this](int column) { Sort_By(column); });
        On_Click(cmdSelect, [this] { Choose(); });
        Fill_List();
        txtName->setFocus();
    }

    qint64 Selected_Code = 0;

protected:
    // Down or Enter in the filter box goes on to the rows.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (focusWidget() == txtName && (event->key() == Qt::Key_Down || Is_Enter(event)))
            lvwNames->setFocus(Qt::TabFocusReason);
        else
            Form::keyPressEvent(event);
    }

private:
    void Fill_List()
    {
        const QString filter = txtName->Trim_Text();
        const bool filtered = kind.shape == &frmBillList ? Read_Whole(filter) > 0 : !filter.isEmpty();
        const QString where = filtered ? " WHERE " + kind.filter_column + " LIKE ?" : "";
        const Rows rows = database.Select(kind.select + where + " ORDER BY " + kind.order,
                                          filtered ? Values{Prefix_Pattern(filter)} : Values{});

        std::vector<ListItem> items(rows.size());
        for (auto item = items.begin(); const Row& row : rows) {
            for (int column = 0; const Value& value : row.All()) {
                const bool money = row.Layout()[column++].type == "CURRENCY";
                item->cells.emplace_back(money ? Format_Amount(value.Money()) : value.Text());
            }
            ++item;
        }
        lvwNames->Set_Items(std::move(items));
    }

    void Choose()
    {
        if (lvwNames->Selected_Row() < 0)
            return;
        Selected_Code = lvwNames->Text(lvwNames->Selected_Row(), 0).toLongLong();
        close();
    }

    void Sort_By(int column)
    {
        const bool number =
            QStringList{"Code", "Bill No.", "Kms.", "Rate"}.contains(kind.shape->columns[column].header);
        Sort_ListView(lvwNames, column, number ? SortType::Number : SortType::Text);
    }

    const Kind& kind;
    Database database = Open_Database();
    TextBox* txtName;
    ListView* lvwNames;
};

} // namespace

qint64 Pick_Record(const QString& List_Type)
{
    for (const Kind& kind : kinds) {
        if (kind.list_type == List_Type) {
            PickList list(kind);
            list.Show_Modal();
            return list.Selected_Code;
        }
    }
    return 0;
}

} // namespace corvanel
