#pragma once

#include <QDate>
#include <QStringList>

#include <array>

namespace corvanel {

// A date being typed over another, day first, with or without separators. A part that is not typed keeps its
// value. A day is held against its month only in the result, so that 31/03 can be typed over April, and is
// never fitted to it: 31/11 is no date at all.
class TypedDate {
public:
    enum Part { Day, Month, Year };

    TypedDate(QDate shown, Part first) : shown(shown), part(first) {}

    // A digit that cannot stand in the current part is dropped; any other key ends a part that was begun.
    void Type(QChar key);
    void Backspace();

    // Null while what is typed is no date.
    QDate Date() const;
    QDate Typed_Over() const { return shown; }
    Part Current_Part() const { return part; }
    bool Is_Part_Begun() const { return !typed[part].isEmpty(); }
    bool Is_Complete() const { return typed[Year].size() == 4; }
    // Day, month and year as they read just now.
    QStringList Texts() const;

private:
    int Number(Part of) const;

    QDate shown;
    Part part;
    std::array<QString, 3> typed;
};

} // namespace corvanel
