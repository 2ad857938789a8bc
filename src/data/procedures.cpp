#include "data/procedures.h"

#include "data/state.h"
#include "platform/clock.h"
#include "platform/error_report.h"

namespace corvanel {

Database Open_Database(const QString& path)
{
    return {path.isEmpty() ? Year_Database_Path : path, Database_Password};
}

Database Open_General_Database()
{
    return {General_Database_Path, Database_Password};
}

qint64 Get_Next_Code(const QString& field, const QString& table)
{
    return Open_Database().Select_Value("Select Max(" + field + ") as iMaxCode from " + table).Whole() + 1;
}

qint64 Get_RecordsCount(const QString& table, const Condition& where, const QString& path)
{
    QString sql = "SELECT COUNT(*) FROM " + Quoted_Name(table);
    if (!where.sql.isEmpty())
        sql += " WHERE " + where.sql;
    return Open_Database(path).Select_Value(sql, where.values).Whole();
}

bool Is_Field_Exists(const QString& table, const QString& field, const QString& path)
{
    return Find_Column(Open_Database(path).Columns_Of(table), field) >= 0;
}

bool Is_Table_Exists(const QString& table, const QString& path)
{
    return Open_Database(path).Tables().contains(table, Qt::CaseInsensitive);
}

QString Get_Name_Or_value(const QString& field, const QString& table)
{
    QString value;
    const auto read = [&] {
        value = Open_Database().Select_Value("SELECT " + field + " FROM " + table).Text();
    };
    Guarded("basMain", "Get_Name_Or_value", read, Query::Shown);
    return value;
}

QStringList Get_Names_Or_Values(const QString& field, const QString& table)
{
    QStringList values;
    const auto read = [&] {
        for (const Row& row :
             Open_Database().Select("SELECT " + field + " FROM " + table + " ORDER BY " + field))
            values << row.At(0).Text();
    };
    Guarded("basMain", "Get_Names_Or_Values", read, Query::Shown);
    return values;
}

bool Is_Alert_Due()
{
    return !Year_Database_Path.isEmpty() &&
           Get_RecordsCount("AlertSettings", {"AlertDate <= ?", {Today()}}) > 0;
}

} // namespace corvanel
