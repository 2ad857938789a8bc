#pragma once

#include <QColor>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvanel {

// One line of a report file: a keyword, then arguments, flags and name=value options. Each is taken once,
// so that `Finish` can refuse what nobody asked for.
class Statement {
public:
    Statement(const QString& line, QString sql);

    const QString& Keyword() const { return keyword; }
    // The indented lines under a query.
    const QString& Sql() const { return sql; }
    QString Argument();
    bool Flag(const QString& name);
    QString Option(const QString& name);
    std::optional<double> Number(const QString& name);
    QColor Colour(const QString& name, const QColor& otherwise = {});
    void Finish() const;

private:
    QString sql;
    QString keyword;
    QStringList words;
    QMap<QString, QString> options;
};

double Read_Number(const QString& word);

// Gives `read` each statement of a file, and those of an included file in the place of its `include`.
// A failure is thrown on with the file and line named.
using StatementReader = std::function<void(Statement&)>;
void Read_Statements(const QString& path, const StatementReader& read);

} // namespace corvanel
