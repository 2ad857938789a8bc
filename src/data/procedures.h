#pragma once

#include "platform/database.h"

namespace corvanel {

// With the database password; "" is the working year database.
Database Open_Database(const QString& path = {});
Database Open_General_Database();

// An SQL condition with the values of its "?" marks; empty for every row.
struct Condition {
    QString sql;
    Values values;
};

// The largest value of a column of the year database plus one; 1 for an empty table.
qint64 Get_Next_Code(const QString& field, const QString& table);

// These three throw: their callers decide on a delete or a change of layout, and must not take a failure for
// "none".
qint64 Get_RecordsCount(const QString& table, const Condition& where, const QString& path = {});
bool Is_Field_Exists(const QString& table, const QString& field, const QString& path = {});
bool Is_Table_Exists(const QString& table, const QString& path = {});

// These two show the error report on a failure, and then answer with nothing.
QString Get_Name_Or_value(const QString& field, const QString& table);
QStringList Get_Names_Or_Values(const QString& field, const QString& table);

bool Is_Alert_Due();

} // namespace corvanel
