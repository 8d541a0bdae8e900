/*
 * Exercises the mmio chunk reader on RIFF bytes built by the support helpers riff() and chunk(),
 * read from memory or from a file on disk. Every test first descends into the WAVE form with
 * MMIO_FINDRIFF, passing no parent. It then searches inside that form by passing it as the parent.
 * The tests cover walking to a data chunk past odd-sized siblings, refusing sizes that run past
 * the parent or the file, and opening by a path whose letter case differs from the file on disk.
 */
#include <gtest/gtest.h>

#include "media_test_support.h"
#include "platform/failure.h"
#include "win32/mmsystem.h"

namespace {

using mediatest::Bytes;
using mediatest::chunk;
using mediatest::riff;

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');

// Builds a read-only handle over a memory buffer through FOURCC_MEM. Only a pointer into the
// vector is handed over, so each caller keeps the vector in a local until mmioClose.
HMMIO openMemory(Bytes& bytes)
{
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = reinterpret_cast<char*>(bytes.data());
    info.cchBuffer = static_cast<LONG>(bytes.size());
    return mmioOpenA(nullptr, &info, MMIO_READ);
}

TEST(MmioTest, FindsChunksPastOddSizedSiblingsAndReadsThem)
{
    // The LIST holds the 4-byte type INFO plus one byte, which is 5 bytes and odd. The junk chunk
    // holds 3 bytes. Both sizes are odd, so the search for data must step over pad bytes.
    Bytes file = riff("WAVE", {chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}), chunk("junk", Bytes(3, 7)),
                               chunk("data", Bytes{1, 2, 3, 4})});
    HMMIO hFile = openMemory(file);
    ASSERT_NE(hFile, nullptr);
    MMCKINFO form{};
    form.fccType = kWave;
    ASSERT_EQ(mmioDescend(hFile, &form, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    EXPECT_EQ(form.ckid, FOURCC_RIFF);
    // The form's data begins after the 4-byte RIFF id and the 4-byte size. Its size counts every
    // byte after those 8.
    EXPECT_EQ(form.dwDataOffset, 8u);
    EXPECT_EQ(form.cksize, file.size() - 8);

    MMCKINFO list{};
    list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    ASSERT_EQ(mmioDescend(hFile, &list, &form, MMIO_FINDLIST), MMSYSERR_NOERROR);
    // 5 is the INFO type plus the single x.
    EXPECT_EQ(list.cksize, 5u);
    ASSERT_EQ(mmioAscend(hFile, &list, 0), MMSYSERR_NOERROR);

    // Searching on from the list skips its pad byte and the odd "junk" chunk.
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(hFile, &data, &form, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(data.cksize, 4u);
    char buffer[8] = {};
    // Asks for 8 bytes, but data holds 4 and is the last chunk. The read returns 4, and the next
    // read returns 0.
    EXPECT_EQ(mmioRead(hFile, buffer, 8), 4) << "reading stops at the end of the file";
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(mmioRead(hFile, buffer, 8), 0);
    ASSERT_EQ(mmioAscend(hFile, &data, 0), MMSYSERR_NOERROR);
    // Ascending out of data leaves the position at the form's end, so no further LIST can be
    // found.
    EXPECT_NE(mmioDescend(hFile, &list, &form, MMIO_FINDLIST), MMSYSERR_NOERROR) << "nothing follows the data";
    EXPECT_EQ(mmioClose(hFile, 0), MMSYSERR_NOERROR);
}

TEST(MmioTest, RefusesChunksThatReachPastTheirParentOrTheFile)
{
    struct Case
    {
        const char* pszName;
        Bytes file;
        bool bFormFound;
    };
    const Bytes data = chunk("data", Bytes(4, 1));
    // bFormFound gives whether the RIFF descent should succeed. When it does, the search for data
    // must still report MMIOERR_CHUNKNOTFOUND. The 0xFFFFFFFF sizes check that huge sizes are
    // refused rather than accepted.
    const std::vector<Case> cases = {
        {"empty file", {}, false},
        {"header cut short", Bytes{'R', 'I', 'F', 'F', 4, 0}, false},
        {"form size past the file", riff("WAVE", {data}, 1000), false},
        {"form size 0xFFFFFFFF", riff("WAVE", {data}, 0xFFFFFFFFll), false},
        {"form too small for its type", chunk("RIFF", Bytes{'W', 'A'}), false},
        {"data size past the form", riff("WAVE", {chunk("data", Bytes(4, 1), 64)}), true},
        {"data size 0xFFFFFFFF", riff("WAVE", {chunk("data", Bytes(4, 1), 0xFFFFFFFFll)}), true},
        {"no data chunk", riff("WAVE", {chunk("fmt ", Bytes(16, 0))}), true},
        {"not a wave form", riff("AVI ", {data}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // openMemory needs a mutable vector, so each case works on a copy.
        Bytes file = c.file;
        HMMIO hFile = openMemory(file);
        // Opening succeeds even for an empty buffer; only the descents decide each case.
        ASSERT_NE(hFile, nullptr);
        MMCKINFO form{};
        form.fccType = kWave;
        const MMRESULT nForm = mmioDescend(hFile, &form, nullptr, MMIO_FINDRIFF);
        EXPECT_EQ(nForm == MMSYSERR_NOERROR, c.bFormFound);
        if (nForm == MMSYSERR_NOERROR) {
            MMCKINFO found{};
            found.ckid = mmioFOURCC('d', 'a', 't', 'a');
            EXPECT_EQ(mmioDescend(hFile, &found, &form, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
        }
        mmioClose(hFile, 0);
    }
}

TEST(MmioTest, OpensFilesByWindowsPathAndReportsMissingOnes)
{
    Bytes file = mediatest::wave();
    const std::string sPath = mediatest::writeTempFile("MixedCase.XFX", file);
    // Drops the 13 characters of MixedCase.XFX and appends the name in another case. The open must
    // still find the file.
    std::string sWindowsPath = sPath.substr(0, sPath.size() - 13) + "mixedcase.XFX";
    HMMIO hFile = mmioOpenA(sWindowsPath.data(), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    ASSERT_NE(hFile, nullptr);
    MMCKINFO form{};
    form.fccType = kWave;
    EXPECT_EQ(mmioDescend(hFile, &form, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    mmioClose(hFile, 0);

    // Passing an MMIOINFO lets wErrorRet report why the open failed.
    MMIOINFO info{};
    std::string sMissing = ::testing::TempDir() + "no-such-file.xfx";
    EXPECT_EQ(mmioOpenA(sMissing.data(), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);

    platformSetFailures("mmioOpenA");
    // The file exists, so the null handle comes from the failure injected for mmioOpenA.
    EXPECT_EQ(mmioOpenA(const_cast<char*>(sPath.c_str()), nullptr, MMIO_READ), nullptr);
    platformSetFailures("");
}

} // namespace
