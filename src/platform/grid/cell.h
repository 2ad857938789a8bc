#pragma once

#include "platform/input_rule.h"

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace corvanel {

enum class CellType { Static, Edit, Number, Date, Time, Check, Combo, Choice, Button };

// One cell of a grid. Its value is the text that it shows; a check box holds "1" or "0".
struct Cell {
    static Cell Static(const QString& text = {});
    static Cell Edit(const QString& text, int max_length = 0);
    static Cell Number(const QString& text, qint64 maximum, int decimals = 0);
    static Cell Date(QDate date);
    static Cell Time(QTime time);
    static Cell Check();
    // Offers `items` and takes any other text too.
    static Cell Combo(const QString& text, const QStringList& items, int max_length);
    // Takes one of `items` or nothing.
    static Cell Choice(const QString& text, const QStringList& items);
    static Cell Button(const QString& caption, const QIcon& picture = {});

    Cell In(const QColor& text_colour) &&;
    Cell On(const QColor& face_colour) &&;
    Cell Centred() &&;
    Cell Right() &&;
    // Stays usable while the grid is locked.
    Cell Never_Locked() &&;

    bool Has_Editor() const;
    bool Has_List() const { return type == CellType::Combo || type == CellType::Choice; }
    // What the cell shows for a typed text: "5" as "5.00", "5/4/24" as "05-04-2024".
    QString Tidied(const QString& typed) const;

    CellType type = CellType::Static;
    QString text;
    InputRule rule;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor colour = Qt::black;
    QColor face;
    QIcon picture;
    QStringList items;
    bool lockable = true;
};

struct GridRow {
    std::vector<Cell> cells; // one for each column
    QVariant tag;            // the owner's own mark; it moves with the row
};

struct GridColumn {
    QString header;
    int width = 0;          // in pixels; 0 hides the column
    bool stretches = false; // takes the room that the others leave
};

} // namespace corvanel
