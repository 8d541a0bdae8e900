// Big5 <-> Unicode through iconv. The standard Big5 codes (symbols and the
// two levels of characters) are read and written with CP950, whose table
// holds all of them; BIG5-HKSCS lacks a few (A15A, A1C3, A1C5, A1FE, A240,
// A2CC, A2CE) and moves others. BIG5-HKSCS covers the rest: the Cantonese
// characters of the staff and news texts. Each table converts what the other
// refuses.
#include "platform/big5.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/log.h"

namespace {

constexpr const char* kSupplementCharset = "BIG5-HKSCS";
constexpr const char* kStandardCharset = "CP950";

// Symbols A140-A3BF, frequent characters A440-C67E, less frequent ones
// C940-F9D5.
bool isStandardBig5(unsigned nLead, unsigned nTrail)
{
    const unsigned nCode = nLead << 8 | nTrail;
    return isBig5TrailByte(static_cast<unsigned char>(nTrail)) &&
           ((nCode >= 0xA140 && nCode <= 0xA3BF) || (nCode >= 0xA440 && nCode <= 0xC67E) ||
            (nCode >= 0xC940 && nCode <= 0xF9D5));
}

class Converter
{
public:
    Converter(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            platformLog("iconv cannot convert from %s to %s\n", pszFrom, pszTo);
        }
    }
    ~Converter()
    {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input. An input sequence that does not convert is
    // handed to the fallback converter (when given) and becomes '?' when that
    // refuses it too; the conversion goes on after it. pfnSkip says how many
    // bytes such a sequence takes.
    bool convert(std::string_view in, std::string& sOut, std::size_t (*pfnSkip)(std::string_view),
                 Converter* pFallback = nullptr)
    {
        sOut.clear();
        if (!valid()) {
            sOut.assign(in.size(), '?');
            return in.empty();
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        bool bWhole = true;
        char* pIn = const_cast<char*>(in.data());
        std::size_t nInLeft = in.size();
        char buffer[256];
        for (;;) {
            char* pOut = buffer;
            std::size_t nOutLeft = sizeof buffer;
            const bool bFlush = nInLeft == 0;
            const std::size_t nResult = bFlush ? iconv(m_cd, nullptr, nullptr, &pOut, &nOutLeft)
                                               : iconv(m_cd, &pIn, &nInLeft, &pOut, &nOutLeft);
            const int nError = errno;
            sOut.append(buffer, static_cast<std::size_t>(pOut - buffer));
            if (nResult != static_cast<std::size_t>(-1)) {
                if (bFlush) {
                    return bWhole;
                }
                continue;
            }
            if (nError == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL (a character cut off at the end).
            const std::size_t nSkip = std::min(nInLeft, std::max<std::size_t>(1, pfnSkip({pIn, nInLeft})));
            std::string sOne;
            if (nError == EILSEQ && pFallback != nullptr && pFallback->convert({pIn, nSkip}, sOne, pfnSkip)) {
                sOut += sOne;
            } else {
                bWhole = false;
                sOut += '?';
            }
            pIn += nSkip;
            nInLeft -= nSkip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
    }

    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

std::size_t skipBig5(std::string_view in)
{
    const std::string sCopy(in.substr(0, 2));
    return static_cast<std::size_t>(std::max(1, big5CharLength(sCopy.c_str())));
}

// One character with the combining marks (U+0300-U+036F) after it: the
// supplement writes some letters with a mark as one code.
std::size_t skipUtf8(std::string_view in)
{
    std::size_t n = 0;
    do {
        ++n;
        while (n < in.size() && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) {
            ++n;
        }
    } while (n + 1 < in.size() && ((static_cast<unsigned char>(in[n]) == 0xCC) ||
                                   (static_cast<unsigned char>(in[n]) == 0xCD &&
                                    static_cast<unsigned char>(in[n + 1]) < 0xB0)));
    return n;
}

// Code points of every two-byte Big5 character, built once.
class Big5Table
{
public:
    Big5Table() : m_codePoints(kLeadCount * 256, 0)
    {
        Converter standard("UTF-32LE", kStandardCharset);
        Converter supplement("UTF-32LE", kSupplementCharset);
        for (unsigned nLead = 0x81; nLead <= 0xFE; ++nLead) {
            for (unsigned nTrail = 0x40; nTrail <= 0xFE; ++nTrail) {
                if (!isBig5TrailByte(static_cast<unsigned char>(nTrail))) {
                    continue;
                }
                const bool bStandard = isStandardBig5(nLead, nTrail);
                char32_t cPoint = convertOne(bStandard ? standard : supplement, nLead, nTrail);
                if (cPoint == 0) {
                    cPoint = convertOne(bStandard ? supplement : standard, nLead, nTrail);
                }
                m_codePoints[index(nLead, nTrail)] = cPoint;
            }
        }
    }

    char32_t lookup(unsigned char cLead, unsigned char cTrail) const
    {
        if (!isBig5LeadByte(cLead) || !isBig5TrailByte(cTrail)) {
            return 0;
        }
        return m_codePoints[index(cLead, cTrail)];
    }

private:
    static constexpr unsigned kLeadCount = 0xFE - 0x81 + 1;
    static std::size_t index(unsigned nLead, unsigned nTrail) { return (nLead - 0x81) * 256 + nTrail; }

    // Some supplement characters decode to a letter and a combining mark:
    // the letter stands for the pair.
    static char32_t convertOne(Converter& converter, unsigned nLead, unsigned nTrail)
    {
        if (!converter.valid()) {
            return 0;
        }
        iconv_t cd = converter.handle();
        char in[2] = {static_cast<char>(nLead), static_cast<char>(nTrail)};
        unsigned char out[16] = {};
        char* pIn = in;
        char* pOut = reinterpret_cast<char*>(out);
        std::size_t nInLeft = 2;
        std::size_t nOutLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft) == static_cast<std::size_t>(-1) || nOutLeft > sizeof out - 4) {
            return 0;
        }
        return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<std::uint32_t>(out[3]) << 24);
    }

    std::vector<char32_t> m_codePoints;
};

const Big5Table& big5Table()
{
    static const Big5Table s_table;
    return s_table;
}

} // namespace

bool platformBig5ToUtf8(std::string_view big5, std::string& sUtf8)
{
    // Character by character: which table reads a code first depends on it.
    Converter standard("UTF-8", kStandardCharset);
    Converter supplement("UTF-8", kSupplementCharset);
    sUtf8.clear();
    bool bWhole = true;
    std::string sOne;
    for (std::size_t i = 0; i < big5.size();) {
        const std::string_view one = big5.substr(i, skipBig5(big5.substr(i)));
        i += one.size();
        const auto cLead = static_cast<unsigned char>(one[0]);
        if (cLead < 0x80) {
            sUtf8 += one;
            continue;
        }
        const bool bStandard = one.size() == 2 && isStandardBig5(cLead, static_cast<unsigned char>(one[1]));
        Converter& first = bStandard ? standard : supplement;
        Converter& second = bStandard ? supplement : standard;
        if (first.convert(one, sOne, skipBig5) || second.convert(one, sOne, skipBig5)) {
            sUtf8 += sOne;
        } else {
            sUtf8 += '?';
            bWhole = false;
        }
    }
    return bWhole;
}

bool platformUtf8ToBig5(std::string_view utf8, std::string& sBig5)
{
    // The standard table first, so that a standard character keeps its
    // standard code (the supplement gives some box-drawing and slash
    // characters codes of its own).
    Converter standard(kStandardCharset, "UTF-8");
    Converter supplement(kSupplementCharset, "UTF-8");
    return standard.convert(utf8, sBig5, skipUtf8, &supplement);
}

char32_t platformBig5CharToUnicode(unsigned char cLead, unsigned char cTrail)
{
    if (cLead < 0x80) {
        return cLead;
    }
    return big5Table().lookup(cLead, cTrail);
}

const char* big5Text(const char* pszUtf8)
{
    static std::mutex s_mutex;
    static std::map<std::string, std::unique_ptr<const std::string>, std::less<>> s_texts;
    if (pszUtf8 == nullptr) {
        return nullptr;
    }
    const std::string_view utf8(pszUtf8);
    std::lock_guard lock(s_mutex);
    const auto it = s_texts.find(utf8);
    if (it != s_texts.end()) {
        return it->second->c_str();
    }
    std::string sBig5;
    if (!platformUtf8ToBig5(utf8, sBig5)) {
        platformLog("text without a Big5 form: \"%s\"\n", pszUtf8);
    }
    auto pStored = std::make_unique<const std::string>(std::move(sBig5));
    const char* pszStored = pStored->c_str();
    s_texts.emplace(std::string(utf8), std::move(pStored));
    return pszStored;
}
