#include "common/list_sorting.h"

#include "platform/formats.h"

namespace corvanel {
namespace {

QString Invert_Digits(QString digits)
{
    for (QChar& digit : digits)
        digit = QChar('9' - digit.digitValue());
    return digits;
}

// Keys of one width, so that their order as texts is that of the numbers; "&" sorts before every digit.
QString Number_Key(const QString& text)
{
    if (!Is_Numeric(text))
        return {};
    const qint64 number = Read_Amount(text).Raw();
    const QString digits = QString::number(qAbs(number)).rightJustified(19, '0');
    return number < 0 ? '&' + Invert_Digits(digits) : digits;
}

} // namespace

void Sort_ListView(ListView* list, int column, SortType type)
{
    const auto order = list->Sort_Order() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    list->Sort(column, order, [type](const QString& text) {
        if (type == SortType::Date)
            return Format_Date(Read_Date(text), "yyyyMMdd");
        return type == SortType::Number ? Number_Key(text) : text;
    });
}

} // namespace corvanel
