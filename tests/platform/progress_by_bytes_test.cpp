#include "platform/error.h"
#include "platform/files.h"
#include "platform/progress_by_bytes.h"
#include "support/data_test.h"

namespace corvanel {
namespace {

using Progresses = DataTest;
using Told = std::vector<std::pair<int, int>>;

// A file copied in megabytes and a part that counts in steps of its own, one after the other: the whole goes
// from none to all of both, each moving it by its share of the bytes, and it is told before either counts.
TEST_F(Progresses, OneCountsPartsOfAnySizeAndStepByTheirBytes)
{
    constexpr qint64 megabyte = 1 << 20;
    Told told;
    ProgressByBytes counted(
        [&](int done, int total) {
            told.emplace_back(done, total);
            return true;
        },
        5 * megabyte);
    Copy_File(Write_File("scan.png", QByteArray(2 * megabyte, 'x')), folder.filePath("copy.png"),
              counted.Part(2 * megabyte));
    const Progress data_file = counted.Part(3 * megabyte);
    for (int step = 0; step <= 6; ++step)
        data_file(step, 6);
    EXPECT_EQ(told,
              (Told{{0, 5}, {1, 5}, {2, 5}, {2, 5}, {2, 5}, {2, 5}, {3, 5}, {3, 5}, {4, 5}, {4, 5}, {5, 5}}));

    // A few bytes are counted as a megabyte, and the whole's answer stops the part.
    told.clear();
    ProgressByBytes small(
        [&](int done, int total) {
            told.emplace_back(done, total);
            return false;
        },
        10);
    EXPECT_THROW(Copy_File(Write_File("note.txt", "a note"), folder.filePath("note copy.txt"), small.Part(6)),
                 Error);
    EXPECT_FALSE(QFile::exists(folder.filePath("note copy.txt")));
    EXPECT_EQ(told, (Told{{0, 1}, {0, 1}}));
}

} // namespace
} // namespace corvanel
