#pragma once

#include "platform/database.h"

#include <map>
#include <optional>

namespace corvanel {

// The attached files of one year database: "Attachments/<database name>/<bill code>/". Files in the older
// "Attachments/<bill code>/" are still found, and never changed. A link in either, symbolic or hard, is
// refused, so that nothing done to a stored file can reach a file outside the store.
class AttachmentStore {
public:
    struct File {
        QString source; // any path, in a store or not
        QString name;   // its name in the bill's folder
    };
    using FilesByBill = std::map<qint64, std::vector<File>>;
    // Writes into a database what makes a staged change the store's own.
    using Mark = std::function<void(const Database&)>;

    explicit AttachmentStore(const Database& year);
    // The store of the year file at `year_path`, which it opens only when it reads or writes the year's rows:
    // a restore stages the files that come back without opening the file that it replaces, which may be
    // missing or damaged.
    explicit AttachmentStore(const QString& year_path);

    // Whether `name` can be a stored file's name: a plain name that leads nowhere else.
    static bool Is_Plain_Name(const QString& name);

    // Finishes or undoes what an interrupted change left behind: moves the staged folders of a committed
    // change into place, and drops those of any other. Run at start; a change runs it before and after its
    // commit, and nothing else moves a file.
    void Settle() const;

    // Where a stored file is, or would be. A name that holds a path is refused, and so is a link.
    QString Locate(qint64 bill_code, const QString& file_name) const;

    // Runs `write_rows` in a transaction and gives each of the bills exactly these files: all of it or none,
    // even when the program is killed on the way.
    void Replace(const FilesByBill& files, const std::function<void()>& write_rows) const;
    // The same, and the folders of all other bills go: its bill folders then hold exactly these files.
    // `copied_one` is called after the files of each bill are copied.
    void Replace_All(const FilesByBill& files, const std::function<void()>& write_rows,
                     const std::function<void()>& copied_one) const;
    // The same, for rows that come in a whole new database file: `replace_file` runs the mark on that file
    // before the file takes the year's place, which makes the files the store's in the same step. The file
    // that goes is never opened. `copied` is told how many files each bill had, once they are copied.
    void Replace_All_With_File(const FilesByBill& files,
                               const std::function<void(const Mark& mark)>& replace_file,
                               const std::function<void(int files)>& copied) const;

    // Where the year's own bill folders are.
    const QString& Folder() const { return folder; }
    // The bill whose folder has this name in the store; none for any other name.
    static std::optional<qint64> Bill_Of_Folder(const QString& name);

private:
    // Which bills a change gives their files, and whether it reads the year before it stages them.
    enum class Scope { Bills, All, All_With_New_File };

    void Change(const FilesByBill& files, Scope scope, const std::function<void(const Mark& mark)>& commit,
                const std::function<void(int files)>& copied) const;
    void Change_Rows(const FilesByBill& files, Scope scope, const std::function<void()>& write_rows,
                     const std::function<void(int files)>& copied) const;
    void Put_Aside_All_Bills() const;
    Database Year() const;

    QString year_path;
    QString folder;
    QString staging;
};

} // namespace corvanel
