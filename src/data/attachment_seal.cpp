/*
 * Computes a seal from the size and content of a file, and compares it with the seal stored for an
 * attachment of a bill. A difference is reported by an exception, so a caller that gets control
 * back may go on.
 */
#include "data/attachment_seal.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>

namespace corvanel {

QString Seal_Of(const QString& path)
{
    // A path that does not exist passes this test and is reported by the failed open below.
    if (QFile::exists(path) && !Is_Plain_File(path))
        throw Error(error_number::invalid_value,
                    "The attached file " + path + " is not a plain file, so Corvanel does not read it.");
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw Error(error_number::file + errno,
                    "Cannot read the attached file " + path + ": " + file.errorString());
    // A file of 1200 bytes gives "1200:" followed by the 64 hexadecimal digits of its SHA-256
    // digest.
    return QString::number(file.size()) + ':' + hash.result().toHex();
}

void Check_Seal(const Database& year, qint64 bill_code, const QString& file_name, const QString& path)
{
    const Value seal = year.Select_Value("SELECT " + attachment_seal_column +
                                             " FROM Bill_Attachments WHERE ParentCode = ? AND FileName = ?",
                                         {bill_code, file_name});
    // With no seal stored or no file present there is nothing to compare. The file is read last,
    // only when both are there, and a failure to read it throws from `Seal_Of`.
    if (seal.Is_Null() || !QFile::exists(path) || Seal_Of(path) == seal.Text())
        return;
    const QString cure = ", so it is not opened. Restore the year together with the attached files saved "
                         "beside its backup, or attach the file again.";
    // The comparison has already failed here, so the marker only chooses the more exact message;
    // the file is refused either way.
    if (seal.Text() == unproven_seal)
        throw Error(error_number::invalid_value,
                    "The file stored under the name " + file_name +
                        " was stored after the backup that this year was restored from was made: it cannot "
                        "be the one attached to this bill" +
                        cure);
    throw Error(error_number::invalid_value, "The attachment store holds another file under the name " +
                                                 file_name + ", not the one attached to this bill" + cure);
}

} // namespace corvanel
