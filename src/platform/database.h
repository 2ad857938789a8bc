#pragma once

#include "platform/row.h"

#include <QStringList>

#include <functional>
#include <span>

namespace corvanel {

class Connection;

// The statement run last, with its values written in.
QString Current_SQL();

// Asked with the file's path before every statement that writes into a database file, whoever runs it; it may
// wait, or throw to refuse the statement. Starting a transaction writes nothing and is not asked.
void Set_Write_Gate(std::function<void(const QString& path)> gate);

// An encrypted database file. Deriving its key is slow, so all objects for one file share one connection,
// which stays open until `Close`; the objects themselves are cheap to make and to copy. Failures throw.
class Database {
public:
    // Never creates a file.
    Database(QString path, QString password);
    // Makes a database without tables, in a new file or in an empty one such as a draft; never replaces a
    // file that holds anything.
    static Database Create(const QString& path, const QString& password);

    // Drops the connection, as must be done before a file is replaced or deleted. The next use reopens it.
    // Both throw, and drop nothing, while a transaction is open or `Watched` runs.
    static void Close(const QString& path);
    static void Close_All();

    const QString& Path() const { return path; }

    // Each "?" in `sql` is bound to one of `values`.
    Rows Select(const QString& sql, const Values& values = {}) const;
    // The same, one row at a time, for a result too large to hold.
    void Select(const QString& sql, const Values& values, const std::function<void(const Row&)>& take) const;
    // For many rows of codes and numbers: hands each row to `take` as it is read, each value as
    // `Value::Whole` reads it, without keeping the rows.
    void Select_Wholes(const QString& sql, const Values& values,
                       const std::function<void(std::span<const qint64>)>& take) const;
    // For comparing many whole rows: hands `take` a digest of each row's stored values and their types, which
    // two different rows do not share, and the first `kept` columns as values.
    void Select_Digests(const QString& sql, int kept,
                        const std::function<void(QByteArrayView digest, const Values& kept)>& take) const;
    // For a statement that comes from outside the program, such as a report file: it may only read.
    Rows Select_Reading_Only(const QString& sql, const Values& values) const;
    // Returns the columns, which an empty result has too.
    std::shared_ptr<const Columns> Select_Reading_Only(const QString& sql, const Values& values,
                                                       const std::function<void(const Row&)>& take) const;
    // The first column of the first row; Null when there is no row.
    Value Select_Value(const QString& sql, const Values& values = {}) const;
    // Returns the number of rows changed.
    int Execute(const QString& sql, const Values& values = {}) const;
    void Execute_Script(const QString& sql) const;
    // Deletes rows whose content is kept elsewhere, in the rows they were copied from or in a backup: the
    // engine frees their space without first overwriting it with zeros, as it does for every other deletion.
    int Delete_Copies(const QString& sql, const Values& values = {}) const;
    // Returns the new row's id.
    qint64 Insert(const QString& table, const Fields& fields) const;
    int Update(const QString& table, const Fields& fields, const Field& key) const;

    // Runs `work`, asking `go_on` now and then while one of its statements runs, so that the program can
    // keep painting. Once the answer is false the statement stops and throws as cancelled. Within, a nested
    // `Watched` asks its question too; the file's connection is neither closed nor reopened.
    void Watched(const std::function<bool()>& go_on, const std::function<void()>& work) const;

    // Lets the statements of `work` name the tables of `other` as `schema.Table`, so that the engine itself
    // moves rows between the two files. Not within a transaction.
    void With_Attached(const Database& other, const QString& schema, const std::function<void()>& work) const;

    // All of `work` is stored, or, when it throws, none of it. Transactions may be nested.
    void Transaction(const std::function<void()>& work) const;

    // The ordinary tables, in name order.
    QStringList Tables() const;
    Columns Columns_Of(const QString& table) const;

private:
    Connection& Live() const;

    QString path;
    QString password;
};

// A table or column name made safe to stand in a statement.
QString Quoted_Name(const QString& name);

} // namespace corvanel
