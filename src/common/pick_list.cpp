#include "common/pick_list.h"

#include "common/form.h"
#include "common/list_sorting.h"
#include "data/procedures.h"
#include "platform/formats.h"
#include "platform/text.h"
#include "platform/ui/text_box.h"

#include <QHash>
#include <QKeyEvent>

#include <array>
#include <charconv>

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

constexpr int filtered_column = 1; // the first after the hidden code

struct Kind {
    QString list_type;
    const Shape* shape;
    QString select; // the shape's columns, in their order; the filter looks at the first one shown
    QString order;
    bool named = false;       // the last two columns are codes of a vehicle and a destination, shown by name
    QString first_table = {}; // of a named list, which has no more rows than this table
};

// The names are looked up apart: joined in the query, they would cost a read of every bill.
QString With_Names(const QString& columns, const QString& tables, const QString& holder)
{
    return QString("SELECT %1, %3.VehicleRegNoCode, %3.DestinationCode FROM %2").arg(columns, tables, holder);
}

const Kind kinds[] = {
    {"Bill", &frmBillList, With_Names("B.Code, B.BillNo", "Bill B", "B"), "B.BillNo, B.PeriodFrom", true,
     "Bill"},
    {"Receipt", &frmBillList,
     With_Names("R.Code, R.BillNo", "Receipt R JOIN Bill B ON R.BillCode = B.Code", "B"),
     "B.BillNo, B.PeriodFrom", true, "Receipt"},
    {"Pay-Mode", &frmBillList, With_Names("P.PayModeCode, P.BillNo", "PayModeDetails P", "P"),
     "P.BillNo, P.PeriodFrom", true, "PayModeDetails"},
    {"Route Details", &frmRouteList, "SELECT Code, Name, TotalKms, RatePerKM FROM RouteDetails", "Name"},
    {"Tollgate Names", &frmList, "SELECT Code, Name FROM TollgateNames", "Name"},
    {"Destination Details", &frmList, "SELECT Code, Name FROM DestinationDetails", "Name"},
    {"Vehicle Types", &frmList, "SELECT Code, Name FROM VehicleTypes", "Name"},
    {"Vehicle Reg. No.", &frmList, "SELECT Code, Name FROM VehicleRegNo", "Name"},
};

QHash<qint64, QString> Names_By_Code(const Database& database, const QString& table)
{
    QHash<qint64, QString> names;
    for (const Row& row : database.Select("SELECT Code, Name FROM " + table))
        names.insert(row.At(0).Whole(), row.At(1).Text());
    return names;
}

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
        Read_Rows();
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
    // The rows are read once; each key filters them as the engine's LIKE would. A year's bills are held as
    // numbers and names, their texts made only for the rows in view.
    void Read_Rows()
    {
        const QString sql = kind.select + " ORDER BY " + kind.order;
        if (kind.named) {
            vehicles = Names_By_Code(database, "VehicleRegNo");
            destinations = Names_By_Code(database, "DestinationDetails");
            // Room for them all at once: growing would copy the rows into fresh memory again and again. The
            // last row id is found at once and is no fewer than the rows; counting them reads a whole index.
            constexpr qint64 most_reserved = 1'000'000;
            bills.reserve(std::clamp<qint64>(
                database.Select_Value("SELECT IFNULL(max(rowid), 0) FROM " + kind.first_table).Whole(), 0,
                most_reserved));
            database.Select_Wholes(sql, {}, [&](std::span<const qint64> row) {
                const auto vehicle = vehicles.constFind(row[2]);
                const auto destination = destinations.constFind(row[3]);
                if (vehicle != vehicles.cend() && destination != destinations.cend())
                    bills.push_back({row[0], row[1], &*vehicle, &*destination});
            });
            lvwNames->Set_Rows({static_cast<int>(bills.size()),
                                [this](int row, int column) { return Bill_Text(bills[row], column); }});
            return;
        }
        for (const Row& row : database.Select(sql)) {
            ListItem& item = names.emplace_back();
            for (int column = 0; const Value& value : row.All()) {
                const bool money = row.Layout()[column++].type == "CURRENCY";
                item.cells.emplace_back(money ? Format_Amount(value.Money()) : value.Text());
            }
        }
        lvwNames->Set_Items(names);
    }

    struct BillLine {
        qint64 code;
        qint64 number;
        const QString* vehicle;     // in `vehicles`
        const QString* destination; // in `destinations`
    };

    static QString Bill_Text(const BillLine& bill, int column)
    {
        switch (column) {
        case 0:
            return QString::number(bill.code);
        case 1:
            return QString::number(bill.number);
        case 2:
            return *bill.vehicle;
        default:
            return *bill.destination;
        }
    }

    void Fill_List()
    {
        const QString filter = txtName->Trim_Text();
        const bool filtered = kind.shape == &frmBillList ? Read_Whole(filter) > 0 : !filter.isEmpty();
        const QString pattern = Prefix_Pattern(filter);
        lvwNames->Show_Only([&](int row) {
            if (!filtered)
                return true;
            if (!kind.named)
                return Matches_Pattern(names[row].cells[filtered_column].text, pattern);
            // The number's digits, as its text has them, without making a text of each.
            std::array<char, 20> digits{};
            std::array<char16_t, 20> wide{};
            const auto end = std::to_chars(digits.begin(), digits.end(), bills[row].number).ptr;
            std::copy(digits.begin(), end, wide.begin());
            return Matches_Pattern(QStringView(wide.data(), end - digits.begin()), pattern);
        });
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
    QHash<qint64, QString> vehicles; // by code, each name once for all its bills
    QHash<qint64, QString> destinations;
    std::vector<BillLine> bills; // of a list of bills
    std::vector<ListItem> names; // of any other list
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
