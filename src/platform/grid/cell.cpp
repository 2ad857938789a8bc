/*
 * Builds the cells of a grid: each factory settles a type together with its text, input rule and
 * alignment, and the chained modifiers then adjust the look or the locking. Tidied later puts
 * typed text into the form that the factories produce, by way of the readers and writers in
 * formats. It changes nothing itself; the caller stores the result.
 */
#include "platform/grid/cell.h"

#include "platform/formats.h"

namespace corvanel {

Cell Cell::Static(const QString& text)
{
    return {.text = text};
}

Cell Cell::Edit(const QString& text, int max_length)
{
    return {.type = CellType::Edit, .text = text, .rule = {.max_length = max_length}};
}

Cell Cell::Number(const QString& text, qint64 maximum, int decimals)
{
    return {.type = CellType::Number,
            .text = text,
            .rule = InputRule::Number(maximum, decimals),
            .alignment = Qt::AlignRight};
}

Cell Cell::Date(QDate date)
{
    // The pattern is fixed and does not follow Set_Date_Format; its ten characters are the length
    // limit.
    return {.type = CellType::Date,
            .text = Format_Date(date, "dd-MM-yyyy"),
            .rule = {.max_length = 10, .keys = Keys::DateOrTime},
            .alignment = Qt::AlignHCenter};
}

Cell Cell::Time(QTime time)
{
    return {.type = CellType::Time,
            .text = Format_Time(time),
            .rule = {.max_length = 5, .keys = Keys::DateOrTime},
            .alignment = Qt::AlignHCenter};
}

Cell Cell::Check()
{
    return {.type = CellType::Check, .text = "0"};
}

Cell Cell::Combo(const QString& text, const QStringList& items, int max_length)
{
    return {.type = CellType::Combo, .text = text, .rule = {.max_length = max_length}, .items = items};
}

Cell Cell::Choice(const QString& text, const QStringList& items)
{
    return {.type = CellType::Choice, .text = text, .items = items};
}

Cell Cell::Button(const QString& caption, const QIcon& picture)
{
    return {.type = CellType::Button, .text = caption, .picture = picture};
}

// The modifiers work on a temporary and move it out again, so they chain straight after a factory,
// as in Cell::Static(text).In(colour).Right(). A named cell has to be moved to use them.
Cell Cell::In(const QColor& text_colour) &&
{
    colour = text_colour;
    return std::move(*this);
}

Cell Cell::On(const QColor& face_colour) &&
{
    face = face_colour;
    return std::move(*this);
}

Cell Cell::Centred() &&
{
    alignment = Qt::AlignHCenter;
    return std::move(*this);
}

Cell Cell::Right() &&
{
    alignment = Qt::AlignRight;
    return std::move(*this);
}

Cell Cell::Never_Locked() &&
{
    lockable = false;
    return std::move(*this);
}

bool Cell::Has_Editor() const
{
    return type != CellType::Static && type != CellType::Check && type != CellType::Button;
}

QString Cell::Tidied(const QString& typed) const
{
    // Without this an emptied number cell would turn into "0" or "0.00" instead of staying blank.
    if (typed.isEmpty())
        return typed;
    // A date or time that cannot be read stays as typed, for the window's checks to name.
    if (type == CellType::Date && Read_Date(typed).isValid())
        return Date(Read_Date(typed)).text;
    if (type == CellType::Time && Read_Time(typed).isValid())
        return Time(Read_Time(typed)).text;
    // A number has no unreadable form: with two decimals "12.5.3" becomes "12.50", and a text that
    // begins with no number becomes "0.00". The rule's maximum is not applied here.
    if (type == CellType::Number)
        return Format_Amount(Read_Amount(typed), rule.decimals);
    return typed;
}

} // namespace corvanel
