#include "platform/error.h"
#include "platform/files.h"
#include "platform/progress_in_parts.h"
#include "support/data_test.h"

namespace corvanel {
namespace {

using Progresses = DataTest;
using Told = std::vector<std::pair<int, int>>;

// A file copied by the megabyte and a part that counts steps of its own, one after the other: the whole goes
// from none to all of both, each moving it by its share of the bytes, and knows its end from the first count.
// A few bytes count as a whole megabyte, and the whole's answer stops a part.
TEST_F(Progresses, OneCountsPartsOneAfterTheOtherByTheirShareOfTheWhole)
{
    constexpr qint64 megabyte = 1 << 20;
    const QString scan = Write_File("scan.png", QByteArray(2 * megabyte, 'x'));
    Told told;
    ProgressInParts counted(
        [&](int done, int total) {
            told.emplace_back(done, total);
            return true;
        },
        {2 * megabyte, 3 * megabyte}, megabyte);
    Copy_File(scan, folder.filePath("copy.png"), counted.Part(0));
    const Progress data_file = counted.Part(1);
    for (int step = 0; step <= 4; ++step)
        data_file(step, 4);
    EXPECT_EQ(told, (Told{{0, 5}, {1, 5}, {2, 5}, {2, 5}, {2, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

    told.clear();
    ProgressInParts refused(
        [&](int done, int total) {
            told.emplace_back(done, total);
            return false;
        },
        {6}, megabyte);
    EXPECT_THROW(
        Copy_File(Write_File("note.txt", "a note"), folder.filePath("note copy.txt"), refused.Part(0)),
        Error);
    EXPECT_FALSE(QFile::exists(folder.filePath("note copy.txt")));
    EXPECT_EQ(told, (Told{{0, 1}, {1, 1}}));
}

} // namespace
} // namespace corvanel
