#pragma once

#include "platform/error.h"
#include "platform/files.h"
#include "platform/read_watch.h"
#include "platform/row.h"

#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvanel {

// A live connection of the database engine to one file, used by `Database` and by the checked copy of a file.
class Connection {
public:
    // `Reading` opens an existing file that the connection may only read.
    enum class Mode { Existing, Blank, Reading };
    // A watched connection counts what it reads of its file, and fails its reads once interrupted.
    enum class Reads { Unwatched, Watched };

    Connection(const QString& path, const QString& password, Mode mode, Reads reads = Reads::Unwatched);
    // The engine holds on to its address.
    Connection(Connection&&) = delete;
    Connection& operator=(Connection&&) = delete;

    // Has the system write out what it still holds unwritten of the file at `path`. Through a handle of the
    // engine's own, since closing one of the program's own would drop the locks that the engine holds on the
    // file. Any thread may call it. False when the file could not be written out.
    static bool Write_Out(const QString& path);

    struct Result {
        std::shared_ptr<const Columns> columns;
        Rows rows;
    };
    Result Run(const QString& sql, const Values& values);
    // Hands each row to `take` as it is read; returns the columns.
    std::shared_ptr<const Columns> Run(const QString& sql, const Values& values,
                                       const std::function<void(Row)>& take);
    // Hands each row to `take` as whole numbers, each read as `Value::Whole` reads it.
    void Run_Wholes(const QString& sql, const Values& values,
                    const std::function<void(std::span<const qint64>)>& take);
    // Hands each row to `take` as a digest of its stored values and their types, with the first `kept`
    // columns as values.
    void Run_Digests(const QString& sql, const Values& values, int kept,
                     const std::function<void(QByteArrayView digest, const Values& kept)>& take);
    void Run_Script(const QString& sql);
    // The same for one statement that comes from outside the program: it is refused unrun unless it only
    // reads.
    Result Run_Reading_Only(const QString& sql, const Values& values);
    std::shared_ptr<const Columns> Run_Reading_Only(const QString& sql, const Values& values,
                                                    const std::function<void(Row)>& take);

    qint64 Last_Row_Id() const;
    int Rows_Changed() const;
    bool In_Transaction() const;
    // False once the path leads to another file, or to none.
    bool Serves(const QString& wanted_password) const;
    // Stops the statement that another thread runs on this connection, soon; there it throws. From then on
    // a watched connection reads nothing more of its file.
    void Interrupt();
    // The bytes that a watched connection has read so far from the file, also while another thread reads it.
    qint64 Bytes_Read() const;
    // Has the engine ask `go_on` now and then while a statement runs, beside the questions added before,
    // until `Unwatch` takes it away. The statement stops, and throws as cancelled, once one answers false.
    void Watch(const std::function<bool()>& go_on);
    // Takes away `go_on` alone.
    void Unwatch(const std::function<bool()>& go_on);
    bool Is_Watched() const { return !questions.empty(); }
    // The steps that the engine has taken so far on every connection, each of some thousand of its
    // instructions.
    static qint64 Engine_Steps();

private:
    struct Release {
        void operator()(sqlite3* handle) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    // A statement ready to run, with the column into which each of its values is written as it stands, and
    // which of its result columns compute an amount.
    struct Statement {
        std::unique_ptr<sqlite3_stmt, Release> prepared;
        Columns destinations;
        std::vector<bool> amounts;
    };

    // Runs `sql`, calling `each` at every row; returns the columns.
    std::shared_ptr<const Columns>
    Step(const QString& sql, const Values& values,
         const std::function<void(sqlite3_stmt*, const std::shared_ptr<const Columns>&)>& each);
    Statement& Prepared(const QString& sql);
    void Bind(const Statement& statement, const Values& values) const;
    // Asks the write gate about a statement that writes.
    void Pass_Gate(sqlite3_stmt* statement) const;
    void Check(int code) const;
    Error Failure(int code) const;
    static int Stepped(void* connection);

    QString path;
    QString password;
    std::optional<FileIdentity> identity;
    // Outlives the handle, which reads through it.
    std::unique_ptr<ReadWatch> reads;
    std::unique_ptr<sqlite3, Release> handle;
    std::unordered_map<QString, Statement> statements;
    std::vector<const std::function<bool()>*> questions;
};

} // namespace corvanel
